/*
 * Shows and hides the match's texts in answer to the match controller's events. CombatListener
 * takes the controller at injection and, on each enabling, lets the derived class choose its
 * events through Subscribe. Those classes register with Listen, which ties each subscription to
 * the enabled time, so re-enabling does not double them.
 */
#include "game/ui/match_hud.h"

#include <stdexcept>

#include "game/flow/combat_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/di/container.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace game {

void CombatListener::Inject(engine::di::Container& container) {
  _combatController = container.Resolve<CombatController>();
}

void CombatListener::OnEnable() {
  // The controller is used unchecked, so injection must have happened and the controller must
  // still be alive.
  Subscribe(*_combatController);
}

void CombatListener::Listen(engine::Event<>& event, std::function<void()> handler) {
  WhileEnabled(event.Subscribe(std::move(handler)));
}

void UICountDownTimer::Subscribe(CombatController& combat) {
  Listen(combat.introStarts, [this] { StartRoutine(CountDown()); });
}

engine::Routine UICountDownTimer::CountDown() {
  if (!textField) co_return;
  textField->gameObject().SetActive(true);
  // The label shows "2" from 0 s, "1" from 1 s and a blank from 2 s, and is hidden at 3 s.
  for (const char* digit : digits) {
    textField->text = digit;
    co_await engine::WaitSeconds{1.0f};
  }
  textField->gameObject().SetActive(false);
}

void UIBattlerTitle::Subscribe(CombatController& combat) {
  Listen(combat.combatStarts, [this] { StartRoutine(ShowTitle()); });
}

engine::Routine UIBattlerTitle::ShowTitle() {
  if (!textField) co_return;
  textField->SetActive(true);
  co_await engine::WaitSeconds{kShowSeconds};
  textField->SetActive(false);
}

void UICoinsCounter::OnCreate() {
  if (coinsCounter) coinsCounter->text = "0";
}

void UICoinsCounter::Subscribe(CombatController& combat) {
  Listen(combat.combatStarts, [this] { SetShown(true); });
  Listen(combat.combatEnds, [this] { SetShown(false); });
}

// Switches the label's and the picture's objects, each of which may be absent.
void UICoinsCounter::SetShown(bool shown) {
  if (coinsCounter) coinsCounter->gameObject().SetActive(shown);
  if (coinsImage) coinsImage->gameObject().SetActive(shown);
}

}  // namespace game
