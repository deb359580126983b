/*
 * Shows a countdown while a strike is being aimed. The controller's strike event calls
 * StartCountdown, which shows the label and runs a tween that writes the time left each step; its
 * completion hides the label and raises StrikeCountdownEnds. Disabling the component kills the
 * tween.
 */
#include "game/ui/strike_countdown.h"

#include <algorithm>
#include <cstdio>

#include "game/soccer/soccer_controller.h"
#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "platform/tween/tweens.h"
#include "platform/ui/label.h"

namespace game {

void UIStrikeCountdownTimer::Inject(engine::di::Container& container) {
  _soccerController = container.Resolve<SoccerController>();
}

void UIStrikeCountdownTimer::OnCreate() {
  if (timerText) timerText->gameObject().SetActive(false);
}

void UIStrikeCountdownTimer::OnEnable() {
  WhileEnabled(_soccerController->StrikeStartedEvent.Subscribe([this] { StartCountdown(kSeconds); }));
}

void UIStrikeCountdownTimer::OnDisable() {
  if (_countdown) _countdown->Kill();
}

void UIStrikeCountdownTimer::StartCountdown(float timer) {
  if (timerText) timerText->gameObject().SetActive(true);
  StrikeCountdownStarts.Invoke();
  // A restart drops the running tween first, so two tweens do not write to the same label.
  if (_countdown) _countdown->Kill();
  // The callbacks hold a handle instead of this, and test it, because the component may be
  // destroyed while the tween exists.
  engine::Handle<UIStrikeCountdownTimer> self(this);
  // Going from timer to 0 in timer seconds makes the value the seconds left: 3 seconds, after
  // 0.53, show "2.47".
  _countdown = engine::Tweens::FromTo(timer, 0.0f, timer, [self](float left) {
    if (!self || !self->timerText) return;
    // Written in place every frame: the label keeps its storage.
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%.2f", double(left));
    // snprintf returns a negative number on an error; max turns that into an empty text.
    self->timerText->text.assign(digits, size_t(std::max(n, 0)));
  });
  _countdown->SetRealTime().OnComplete([self] {
    if (!self) return;
    if (self->timerText) self->timerText->gameObject().SetActive(false);
    self->StrikeCountdownEnds.Invoke();
  });
}

}  // namespace game
