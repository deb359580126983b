/*
 * Turns health values into bar lengths, at once or eased over time. A health change enters at
 * HealthBarPanel, which shows its object and has HealthBarControl start a routine; the routine
 * feeds AbstractBar::SetUnits frame by frame, and that sets the rectangle's width.
 * AbstractBar::OnCreate must run before the first SetUnits, because it measures the full width
 * that later lengths are scaled from.
 */
#include <algorithm>

#include "game/combat/abstract_bar.h"
#include "game/combat/health_bar_control.h"
#include "game/combat/health_bar_panel.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace game {

void AbstractBar::OnCreate() {
  if (!bar) bar = GetComponent<engine::ui::RectTransform>();
  if (!bar) return;
  // Taken once, so the rectangle must have its full width at this point.
  maxLengthInPixels = bar->sizeDelta.x;
  initialPosInPixels = bar->anchoredPosition.x;
}

void AbstractBar::SetUnits(float value) {
  units = value;
  // The value is kept even when there is nothing to draw or no maximum to scale by.
  if (!bar || maxUnits == 0.0f) return;
  SetBarLengthInPixels(GetBarLengthInPixels(GetBarLengthInPercents(units, maxUnits), maxLengthInPixels),
                       *bar);
}

float AbstractBar::GetBarPositionInPixels(float maxLength, float initialPos, float percent) {
  const float t = percent / 100.0f;
  // Slides from -maxLength at 0 percent to initialPos at 100. With maxLength 200 and initialPos
  // 10, 50 percent gives -200 + 210 * 0.5 = -95.
  return -maxLength + (initialPos + maxLength) * t;
}

void AbstractBar::SetBarLengthInPixels(float length, engine::ui::RectTransform& rectangle) {
  rectangle.sizeDelta.x = length;
}

void AbstractBar::SetBarPositionInPixels(float x, engine::ui::RectTransform& rectangle) {
  rectangle.anchoredPosition.x = x;
}

void HealthBarControl::Init(float max, float health) {
  _maxHealth = max;
  _health = health;
  for (AbstractBar* bar : {flashBar, healthBar}) {
    if (!bar) continue;
    // Set before SetUnits, which scales by it.
    bar->maxUnits = max;
    bar->SetUnits(health);
  }
}

void HealthBarControl::SetHealth(float health) {
  _health = health;
  if (flashBar) flashBar->SetUnits(health);
  if (healthBar) healthBar->SetUnits(health);
}

void HealthBarControl::SetHealthAnimation(float health) {
  _health = health;
  // Two running routines would write different values to the same bars.
  if (_animation) StopRoutine(_animation);
  _animation = StartRoutine(HealthAnimation(health));
}

engine::Routine HealthBarControl::HealthAnimation(float target) {
  // Starting from the units the bar holds now lets a replaced animation carry on without a jump.
  if (healthBar)
    co_await SetHealthOverTime(healthBar, target, healthBar->GetUnits(), setHealthAnimationTime,
                               engine::Ease::OutExpo);
  co_await engine::WaitSeconds{waitTime};
  if (flashBar)
    co_await SetHealthOverTime(flashBar, target, flashBar->GetUnits(), setFlashAnimationTime,
                               engine::Ease::OutQuad);
}

engine::Routine HealthBarControl::SetHealthOverTime(AbstractBar* bar, float target, float start,
                                                    float duration, engine::Ease curve) {
  // Ends in the frame the elapsed time reaches the duration, on the target itself: the eased sum
  // start + 1 * (target - start) need not come out equal to target in floating point.
  float elapsed = 0.0f;
  while (true) {
    elapsed += engine::Time::deltaTime();
    // A duration of zero or less goes straight to the target.
    const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (t >= 1.0f) {
      bar->SetUnits(target);
      co_return;
    }
    // From 100 to 60, an eased value of 0.5 gives 100 + 0.5 * -40 = 80.
    bar->SetUnits(start + engine::Easing::Evaluate(curve, t) * (target - start));
    co_await engine::NextFrame{};
  }
}

void HealthBarPanel::OnFirstFrame() {
  if (healthBar) healthBar->Init(healthBar->_maxHealth, healthBar->_maxHealth);
  // A health change may arrive before the first frame; _shown keeps the bar from being hidden
  // again then.
  if (hiddenAtFullHealth && !_shown) gameObject().SetActive(false);
}

void HealthBarPanel::AttributeChangedBar(const std::string& name, float, float newValue) {
  if (name != "health" || !healthBar) return;
  _shown = true;
  gameObject().SetActive(true);  // first, so that the bar's animation can run on it
  healthBar->SetHealthAnimation(newValue);
}

}  // namespace game
