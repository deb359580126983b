#pragma once
// CollisionModel: the colliders of one character, on a collision-model template; each character
// carries its own copy. The list is filled with the first collider of every descendant (depth
// first, in child order; the model object's own collider excluded) whenever it is empty.
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Collider;
}

namespace game {

class CollisionModel : public engine::Component {
 public:
  std::vector<engine::Collider*> colliders;

  void FindAllColliders();
  // The colliders, after FindAllColliders.
  const std::vector<engine::Collider*>& Colliders() {
    FindAllColliders();
    return colliders;
  }

  void OnFirstFrame() override { FindAllColliders(); }
};

}  // namespace game
