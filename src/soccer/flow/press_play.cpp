/*
 * Launches the game start routine, then reports the level start with the current stage from the
 * player's saved data.
 */
#include "soccer/flow/press_play.h"

#include "soccer/flow/flow_control.h"
#include "soccer/persistence/game_data_control.h"
#include "soccer/ui/analytics_control.h"

namespace game {

void PressPlay(FlowControl& flow, IGameDataControl& data, AnalyticsControl& analytics) {
  flow.RunGameStartProcess();
  analytics.level_start(data.GetPlayerPrefsData().currentStage, 0);
}

}  // namespace game
