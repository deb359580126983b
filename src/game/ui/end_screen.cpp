/*
 * Turns the end of a match into a report, a haptic pulse and a delayed title. Inject must supply
 * the controllers before OnFirstFrame subscribes to the two result events, because neither the
 * subscriptions nor the handlers check for null.
 */
#include "game/ui/end_screen.h"

#include "game/flow/combat_controller.h"
#include "game/flow/progress_controller.h"
#include "game/persistence/game_data_control.h"
#include "game/ui/analytics_control.h"
#include "game/ui/haptic_feedback.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/di/container.h"

namespace game {

void UIEndScreen::Inject(engine::di::Container& container) {
  _combatController = container.Resolve<CombatController>();
  _gameDataControl = container.Resolve<IGameDataControl>();
  _progressController = container.Resolve<ProgressController>();
  _analyticsControl = container.Resolve<AnalyticsControl>();
}

void UIEndScreen::OnFirstFrame() {
  _win = _combatController->combatEndsWin.Subscribe([this] { OnWin(); });
  _loose = _combatController->combatEndsLoose.Subscribe([this] { OnLoose(); });
}

void UIEndScreen::OnWin() {
  // Stage and level are read when the result arrives, not after the title's delay, so the report
  // names the level just played.
  _analyticsControl->level_complete(_progressController->currentStage, _progressController->currentLevel);
  HapticFeedback::Light(*_gameDataControl);
  StartRoutine(ShowWinTitle());
  _win.Reset();  // one title per attempt
}

void UIEndScreen::OnLoose() {
  _analyticsControl->level_fail(_progressController->currentStage, _progressController->currentLevel);
  HapticFeedback::Light(*_gameDataControl);
  StartRoutine(ShowDefeatTitle());
  _loose.Reset();
}

engine::Routine UIEndScreen::ShowWinTitle() {
  co_await engine::WaitSeconds{kWinDelay};
  // The screen state changes together with the title, after the delay, and is set even when no
  // title object is assigned.
  engine::Application::SetScreenState("end screen");
  if (winTitle) winTitle->SetActive(true);
}

engine::Routine UIEndScreen::ShowDefeatTitle() {
  co_await engine::WaitSeconds{kDefeatDelay};
  engine::Application::SetScreenState("end screen");
  if (looseTitle) looseTitle->SetActive(true);
}

}  // namespace game
