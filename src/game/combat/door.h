#pragma once
// Door: destructible scenery. A hit that leaves health above 0 breaks three random parts off
// (they stop touching the door and move to the layer "Scenery"); the last hit frees every part and
// switches the door's collider off. Impulses then throw the broken parts.
#include <vector>

#include <glm/vec3.hpp>

#include "game/combat/damage_interfaces.h"
#include "platform/core/component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class DoorPart;

class Door : public engine::Component, public IDamageable, public IPhysical {
 public:
  std::vector<DoorPart*> _doorParts;  // editor data
  float health = 100.0f;
  bool isKinematic = true;
  std::vector<DoorPart*> _removedParts;

  void OnCreate() override;

  void RecieveDamage(const IDamageData& data) override;
  void ReceiveRagdollImpulse(const RagdollImpulseData& data) override;
  bool IsKinematic() const override { return isKinematic; }
  void AddForce(glm::vec3 direction, float force) override;  // not supported

 private:
  void RemovePart(size_t index);

  engine::Collider* _collider = nullptr;
  engine::Rigidbody* _rigidbody = nullptr;
};

}  // namespace game
