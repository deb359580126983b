#pragma once
// SaveFailedNotice: a short line at the top of the screen, "Progress not saved", shown for a few
// seconds (of real time, so a paused or slowed game still clears it) after each failed save. The
// same line tells, at start, what was wrong with the saved data (ShowMessage).
// One lives in the persistent scene for the whole run; Create() builds it with its canvas.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine::ui {
class Label;
}

namespace game {

class SaveFailedNotice : public engine::Component {
 public:
  static constexpr const char* kText = "Progress not saved";
  static constexpr float kSeconds = 3.0f;

  static SaveFailedNotice& Create();

  void OnEnable() override;
  void OnUpdate() override;

  bool showing() const { return _remaining > 0.0f; }
  // Shows `text` in the line for a few seconds.
  void ShowMessage(const std::string& text);
  std::string text() const;

 private:
  void Show();

  engine::Handle<engine::GameObject> _line;
  engine::Handle<engine::ui::Label> _label;
  float _remaining = 0.0f;
};

}  // namespace game
