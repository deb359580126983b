#pragma once
// HealthBarPanel: the health bar of a character's overhead display. It starts full and stays
// full: health changes reach it, but the bar's update has no effect in this game.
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

  void OnFirstFrame() override;
  // Handler of the character's parsed attribute changes.
  void AttributeChangedBar(const std::string& name, float oldValue, float newValue);
};

}  // namespace game
