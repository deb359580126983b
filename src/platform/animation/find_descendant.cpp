/*
 * Searches a transform tree by recursion: each child is tested by name before its own subtree, and
 * that whole subtree before the next sibling.
 */
#include "platform/animation/find_descendant.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace engine::animation {

GameObject* FindDescendant(Transform& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    Transform* child = root.GetChild(i);
    if (child->gameObject().name == name) return &child->gameObject();
    if (GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace engine::animation
