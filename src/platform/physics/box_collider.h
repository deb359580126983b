#pragma once
// BoxCollider: a box of the given full size around center, in the object's axes and scale.
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Box; }
  glm::vec3 size() const { return _size; }
  void SetSize(glm::vec3 size);

 private:
  glm::vec3 _size{1.0f};
};

}  // namespace engine
