#pragma once
// HealthBarPanel: the health bar of a character's overhead display. It starts full and, with
// hiddenAtFullHealth, out of sight: a bar that would only ever show full health (a match, where
// nobody is hurt) is clutter over the characters. The first health change shows it, and every
// change eases the bars to the new health.
#include <string>

#include "platform/core/component.h"

namespace game {

class HealthBarControl;
class IPlayerControl;
class AttributesModel;

class HealthBarPanel : public engine::Component {
 public:
  HealthBarControl* healthBar = nullptr;  // editor data
  IPlayerControl* playerControl = nullptr;
  AttributesModel* attributesModel = nullptr;  // not read
  bool hiddenAtFullHealth = true;              // editor data

  void OnFirstFrame() override;
  // Handler of the character's parsed attribute changes.
  void AttributeChangedBar(const std::string& name, float oldValue, float newValue);

 private:
  bool _shown = false;  // health has changed: the bar stays in sight
};

}  // namespace game
