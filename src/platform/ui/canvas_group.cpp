/*
 * Walks from the object up to the root, where the first enabled group that is not interactable
 * locks the object.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"

namespace engine::ui {

bool GroupsAllowInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Tested before ignoreParentGroups, so a group that ignores its parents can still lock its
      // own controls.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine::ui
