#pragma once
// PressPlay: what the main menu's play button does (and what --autostart does for it): start the
// game and report the start of the saved stage's first level to analytics. Returns false, and does
// nothing, while another scene change runs (see FlowControl::TryBeginSceneChange).
namespace game {

class FlowControl;
class IGameDataControl;
class IAnalytics;

bool PressPlay(FlowControl& flow, IGameDataControl& data, IAnalytics& analytics);

}  // namespace game
