/*
 * Runs the revive countdown and the late "no thanks" button as two separate per-frame counters.
 * When the countdown ends it first swaps the screens through UILastChance, then tells the
 * listeners of timerEnded.
 */
#include "game/ui/last_chance.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace game {

void UILastChance::ShowLoose() {
  if (looseScreen) looseScreen->SetActive(true);
  gameObject().SetActive(false);
}

// Each enabling starts the count from zero, so hiding and showing the timer gives the full time
// again.
void UIReviveTimer::OnEnable() {
  t = 0.0f;
  engine::Debug::Log("Enable timer" + std::to_string(engine::Time::realtimeSinceStartup()));
  _isEnabled = true;
  if (fillImage) fillImage->fillAmount = 0.0f;
}

void UIReviveTimer::OnUpdate() {
  if (!_isEnabled) return;
  t += engine::Time::unscaledDeltaTime();
  if (fillImage) fillImage->fillAmount = std::clamp(t / timeout, 0.0f, 1.0f);
  // The cast drops the fraction: with a timeout of 10, the label reads 9 at t = 0.5.
  if (progress) progress->text = std::to_string(int(timeout - t));
  if (t >= timeout) {
    t = 0.0f;
    // Cleared so that the end is reported once per enabling.
    _isEnabled = false;
    if (_uiLastChance) _uiLastChance->ShowLoose();
    timerEnded.Invoke();
  }
}

void UINoThanksLastChance::OnCreate() {
  SetShown(false);
}

void UINoThanksLastChance::OnUpdate() {
  // Once the button is shown the count stops.
  if (show) return;
  t += engine::Time::deltaTime();
  if (t > kDelay) SetShown(true);
}

void UINoThanksLastChance::SetShown(bool shown) {
  show = shown;
  if (_textLabel) _textLabel->SetActive(shown);
  if (!_button) return;
  // The button is hidden by switching it and its picture off, not its object (which may hold this).
  _button->SetEnabled(shown);
  if (auto* image = _button->GetComponent<engine::ui::Image>()) image->SetEnabled(shown);
}

}  // namespace game
