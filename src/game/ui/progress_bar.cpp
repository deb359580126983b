/*
 * Draws the level bar from ProgressController's current level and stage. UIProgressBarControl does
 * this in one pass on the first frame: it numbers the units, writes the stage labels, locks the
 * nine units, then marks the passed and active ones over that and sets the line's fill. Each unit
 * state goes through Show with its own sprite and number color. SetVisible hides or shows what was
 * drawn and recomputes nothing.
 */
#include "game/ui/progress_bar.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/flow/flow_control.h"
#include "game/flow/progress_controller.h"
#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace game {

void UIProgressBarUnit::SetNumber(int n) {
  if (number) number->text = std::to_string(n);
}

void UIProgressBarUnit::Show(const std::string& sprite, bool numberShown, engine::ui::Color numberColor) {
  if (icon) icon->SetSprite(sprite);
  if (!number) return;
  number->gameObject().SetActive(numberShown);
  number->color = numberColor;
}

void UIProgressBarUnit::SetUnitIconAsLocked() {
  Show(_unitLocked, false, {1, 1, 1, 0});
}
void UIProgressBarUnit::SetUnitIconAsPassed() {
  Show(_unitPassed, true, _unitPassedColor);
}
void UIProgressBarUnit::SetUnitIconAsActive() {
  Show(_unitActiveIcon, true, _unitActiveColor);
}
void UIProgressBarUnit::SetUnitIconAsUnlocked() {
  Show(_unitWasUnlocked, true, _unitWasUnlockedColor);
}

// Uses the components' enabled flags, while Show switches the number's whole object. The two are
// independent, so showing the bar again does not bring back a locked unit's number.
void UIProgressBarUnit::SetVisible(bool visible) {
  if (icon) icon->SetEnabled(visible);
  if (number) number->SetEnabled(visible);
}

void UIProgressBarLine::OnCreate() {
  SetFill(1.0f / 8.0f);
}

void UIProgressBarLine::SetFill(float amount) {
  if (filledLine) filledLine->fillAmount = amount;
}

void UIProgressBarLine::SetVisible(bool visible) {
  if (backgroundLine) backgroundLine->SetEnabled(visible);
  if (filledLine) filledLine->SetEnabled(visible);
}

void UIProgressBarControl::Inject(engine::di::Container& container) {
  _progressController = container.Resolve<ProgressController>();
  _flowControl = container.Resolve<FlowControl>();
}

void UIProgressBarControl::OnFirstFrame() {
  // The loops below index units 0 to 8 directly, so a shorter list must stop here. Extra units are
  // allowed: they get a number, but their icon is left alone.
  if (int(_progressBarUnits.size()) < kUnits)
    throw std::runtime_error("UIProgressBarControl on '" + gameObject().name + "' needs at least " +
                             std::to_string(kUnits) + " units, has " +
                             std::to_string(_progressBarUnits.size()));
  for (size_t i = 0; i < _progressBarUnits.size(); ++i) _progressBarUnits[i]->SetNumber(int(i) + 1);
  const int stage = _progressController->currentStage;
  // The stage counts from 0: stage 0 shows "1" on the left and "2" on the right.
  if (_leftBarText) _leftBarText->text = std::to_string(stage + 1);
  if (_rightBarText) _rightBarText->text = std::to_string(stage + 2);

  // Level 3 gives progress 4: units 0 to 3 are passed, unit 4 (numbered 5) is active and the line
  // fills to 4/8 = 0.5. The clamp keeps the index valid: level -1 gives 0, level 8 gives 8 and a
  // full line.
  progress = std::clamp(_progressController->currentLevel + 1, 0, kUnits - 1);
  for (int i = 0; i < kUnits; ++i) _progressBarUnits[size_t(i)]->SetUnitIconAsLocked();
  for (int i = 0; i < progress; ++i) _progressBarUnits[size_t(i)]->SetUnitIconAsPassed();
  _progressBarUnits[size_t(progress)]->SetUnitIconAsActive();
  // The line fills up to the active unit (it is not emptied again afterwards: an empty line would
  // show no progress at all).
  if (_barLine) _barLine->SetFill(float(progress) / 8.0f);
}

void UIProgressBarControl::SetVisible(bool visible) {
  for (UIProgressBarUnit* unit : _progressBarUnits) unit->SetVisible(visible);
  if (_barLine) _barLine->SetVisible(visible);
}

}  // namespace game
