#include "game/ui/end_screen.h"

#include "game/flow/combat_controller.h"
#include "game/flow/progress_controller.h"
#include "game/persistence/game_data_control.h"
#include "game/ui/analytics_control.h"
#include "game/ui/haptic_feedback.h"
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
  _listeningWin = _listeningLoose = true;
}

void UIEndScreen::OnWin() {
  _analyticsControl->level_complete(_progressController->currentStage, _progressController->currentLevel);
  HapticFeedback::Light(*_gameDataControl);
  if (winTitle) winTitle->SetActive(true);
  _combatController->combatEndsWin.Unsubscribe(_win);
  _listeningWin = false;
}

void UIEndScreen::OnLoose() {
  _analyticsControl->level_fail(_progressController->currentStage, _progressController->currentLevel);
  HapticFeedback::Light(*_gameDataControl);
  StartRoutine(ShowDefeatTitle());
  _combatController->combatEndsLoose.Unsubscribe(_loose);
  _listeningLoose = false;
}

engine::Routine UIEndScreen::ShowDefeatTitle() {
  co_await engine::WaitSeconds{kDefeatDelay};
  if (looseTitle) looseTitle->SetActive(true);
}

void UIEndScreen::OnDestroy() {
  // The combat scene may already be gone when the interface is unloaded with it.
  if (!_combatController) return;
  if (_listeningWin) _combatController->combatEndsWin.Unsubscribe(_win);
  if (_listeningLoose) _combatController->combatEndsLoose.Unsubscribe(_loose);
}

}  // namespace game
