#pragma once
// The stage progress bar: numbered units for the levels, the passed ones marked, the current one
// active, and the stage numbers at both ends. Drawn once per level load.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/ui_types.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace game {

class FlowControl;
class ProgressController;

class UIProgressBarUnit : public engine::Component {
 public:
  engine::ui::Label* number = nullptr;
  engine::ui::Image* icon = nullptr;
  std::string _unitActiveIcon, _unitWasUnlocked, _unitLocked, _unitPassed;  // sprite names
  engine::ui::Color _unitPassedColor{1, 1, 1, 1};
  engine::ui::Color _unitActiveColor{1, 1, 1, 1};
  engine::ui::Color _unitWasUnlockedColor{1, 1, 1, 1};

  void SetNumber(int n);
  void SetUnitIconAsLocked();
  void SetUnitIconAsPassed();
  void SetUnitIconAsActive();
  void SetUnitIconAsUnlocked();
  void SetVisible(bool visible);

 private:
  void Show(const std::string& sprite, bool numberShown, engine::ui::Color numberColor);
};

class UIProgressBarLine : public engine::Component {
 public:
  static constexpr float E = 0.05f;
  engine::ui::Image* backgroundLine = nullptr;
  engine::ui::Image* filledLine = nullptr;

  void OnCreate() override;
  void SetFill(float amount);
  void SetVisible(bool visible);
};

class UIProgressBarControl : public engine::Component {
 public:
  static constexpr int kUnits = 9;
  std::vector<UIProgressBarUnit*> _progressBarUnits;
  UIProgressBarLine* _barLine = nullptr;
  engine::ui::Label* _leftBarText = nullptr;
  engine::ui::Label* _rightBarText = nullptr;
  int progress = 0;

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;
  void SetVisible(bool visible);

 private:
  ProgressController* _progressController = nullptr;
  FlowControl* _flowControl = nullptr;
};

}  // namespace game
