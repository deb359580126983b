#include "game/flow/press_play.h"

#include "game/flow/flow_control.h"
#include "game/flow/i_analytics.h"
#include "game/persistence/game_data_control.h"

namespace game {

bool PressPlay(FlowControl& flow, IGameDataControl& data, IAnalytics& analytics) {
  // The menu can be back on screen while the way back to it still runs (its loading scene is being
  // unloaded): play waits for that change to end.
  if (!flow.TryBeginSceneChange()) return false;
  flow.RunGameStartProcess();
  analytics.level_start(data.GetPlayerPrefsData().currentStage, 0);
  return true;
}

}  // namespace game
