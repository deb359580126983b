#pragma once
// PlayButton: the main menu's play button. StartGame (bound to the sibling Button's onClick in the
// menu scene) disables that button at once, so a second press cannot start a second start routine,
// silences the menu music and starts the game.
#include "platform/core/component.h"

namespace game {

class FlowControl;
class IGameDataControl;
class AnalyticsControl;

class PlayButton : public engine::Component {
 public:
  engine::GameObject* _audioSource = nullptr;  // the menu music; optional, set in the scene

  void Inject(engine::di::Container& container) override;
  void StartGame();

 private:
  FlowControl* _flowControl = nullptr;
  AnalyticsControl* _analyticsControl = nullptr;
  IGameDataControl* _gameDataControl = nullptr;
};

}  // namespace game
