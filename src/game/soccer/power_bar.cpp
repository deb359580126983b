/*
 * Drives the meter from one looping tween: each step goes through SetValue, which updates the
 * slider and derives the power that StopPowerGame later judges.
 */
#include "game/soccer/power_bar.h"

#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/slider.h"

namespace game {

float PowerBar::PowerOf(float v) {
  if (v == 0.5f) return 1.0f;
  // Positions 0.25 and 0.75 both give 0.5, so stopping anywhere between them yields MaxResult.
  return v < 0.5f ? 2.0f * v : 2.0f * (1.0f - v);
}

void PowerBar::StartPowerGame(float speed) {
  if (ui) ui->SetActive(true);
  // A sweep left from an earlier start would otherwise keep writing the value too.
  if (tweener) tweener->Kill();
  tweener = engine::Tweens::FromTo(0.0f, 1.0f, speed, [this](float v) { SetValue(v); });
  tweener->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetRealTime().SetLink(*this);
}

void PowerBar::StopPowerGame() {
  if (tweener) tweener->Pause();
  if (ui) ui->SetActive(false);
  powerSelected.Invoke(power >= 0.5f ? PowerBarResult::MaxResult : PowerBarResult::MinResult);
}

void PowerBar::SetValue(float v) {
  value = v;
  if (slider) slider->SetValue(v);
  power = PowerOf(v);
  powerValueChanged.Invoke(power);
}

void PowerBar::OnDestroy() {
  if (tweener) tweener->Kill();
}

}  // namespace game
