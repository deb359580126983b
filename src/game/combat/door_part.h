#pragma once
// DoorPart: one breakable piece of a Door, with its own rigid body and collider. Only its door
// pushes it: an impulse makes it dynamic and throws it at once.
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace game {

struct RagdollImpulseData;

class DoorPart : public engine::Component {
 public:
  bool IsKinematic() const;
  void AddForce(glm::vec3 direction, float force);  // not supported
  void ReceiveRagdollImpulse(const RagdollImpulseData& data);
};

}  // namespace game
