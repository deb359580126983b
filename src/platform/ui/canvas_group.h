#pragma once
// CanvasGroup: settings for an element and everything below it, used to fade or lock whole screens.
//   alpha           multiplies the colour alpha of every graphic in the group
//   interactable    false: the group's buttons and sliders act as not interactable
//   blocksRaycasts  false: the group's elements are skipped by hit testing (presses fall through)
// Nested groups multiply (alpha) and combine (the flags), unless ignoreParentGroups is set.
#include "platform/core/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// False when a canvas group on the object or above it makes its controls not interactable.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine::ui
