#include "game/flow/press_play.h"

#include "game/flow/flow_control.h"
#include "game/flow/i_analytics.h"
#include "game/persistence/game_data_control.h"

namespace game {

void PressPlay(FlowControl& flow, IGameDataControl& data, IAnalytics& analytics) {
  flow.RunGameStartProcess();
  analytics.level_start(data.GetPlayerPrefsData().currentStage, 0);
}

}  // namespace game
