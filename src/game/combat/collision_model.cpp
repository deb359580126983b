/*
 * Fills a model's collider list by walking the transform tree below it, each parent before its
 * children, unless the list already has entries.
 */
#include "game/actors/collision_model.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

// The starting node's own collider is left out.
void CollectFirstColliders(engine::Transform& node, std::vector<engine::Collider*>& out) {
  for (int i = 0; i < node.childCount(); ++i) {
    engine::GameObject& child = node.GetChild(i)->gameObject();
    if (auto* collider = child.GetComponent<engine::Collider>()) out.push_back(collider);
    CollectFirstColliders(child.transform(), out);
  }
}

}  // namespace

void CollisionModel::FindAllColliders() {
  if (!colliders.empty()) return;
  CollectFirstColliders(transform(), colliders);
}

}  // namespace game
