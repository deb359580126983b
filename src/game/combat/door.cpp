/*
 * Carries out the breaking of a door and the throwing of its pieces. Damage moves parts from
 * _doorParts to _removedParts, and an impulse reaches just the removed ones. A hit must therefore
 * deliver its damage before its impulse, or the parts it breaks off are not thrown.
 */
#include "game/combat/door.h"

#include "game/actors/not_implemented_error.h"
#include "game/combat/damage_data.h"
#include "game/combat/door_part.h"
#include "game/combat/ragdoll_impulse_data.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace game {

void Door::OnCreate() {
  _collider = GetComponent<engine::Collider>();
  _rigidbody = GetComponent<engine::Rigidbody>();
}

void Door::RecieveDamage(const IDamageData& data) {
  health -= data.Damage();
  // With health 100 and hits of 40, the first two leave 60 and 20 and cost up to three parts each;
  // the third leaves -20 and frees the rest.
  if (health > 0.0f) {
    // A door with fewer than three parts left loses what it has.
    for (int i = 0; i < 3 && !_doorParts.empty(); ++i)
      RemovePart(size_t(engine::Random::Range(0, int(_doorParts.size()))));
    return;
  }
  if (_collider) _collider->SetEnabled(false);
  const int scenery = engine::Layers::NameToLayer("Scenery");
  for (DoorPart* part : _doorParts) {
    // A part keeps its layer when the lookup gives a negative index.
    if (scenery >= 0) part->gameObject().SetLayer(scenery);
    _removedParts.push_back(part);
  }
  _doorParts.clear();
  isKinematic = false;
}

void Door::RemovePart(size_t index) {
  DoorPart* part = _doorParts[index];
  auto* partCollider = part->GetComponent<engine::Collider>();
  // The door's collider stays on until the last hit, so a loose part would otherwise still collide
  // with it.
  if (partCollider && _collider) engine::Physics::IgnoreCollision(*partCollider, *_collider, true);
  const int scenery = engine::Layers::NameToLayer("Scenery");
  if (scenery >= 0) part->gameObject().SetLayer(scenery);
  _removedParts.push_back(part);
  // Later parts move down one place, so the caller draws each index from the current size.
  _doorParts.erase(_doorParts.begin() + long(index));
}

void Door::ReceiveRagdollImpulse(const RagdollImpulseData& data) {
  for (DoorPart* part : _removedParts) part->ReceiveRagdollImpulse(data);
}

void Door::AddForce(glm::vec3, float) {
  throw NotImplementedError("Door.AddForce");
}

bool DoorPart::IsKinematic() const {
  auto* body = GetComponent<engine::Rigidbody>();
  return body && body->isKinematic();
}

void DoorPart::AddForce(glm::vec3, float) {
  throw NotImplementedError("DoorPart.AddForce");
}

void DoorPart::ReceiveRagdollImpulse(const RagdollImpulseData& data) {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  // Must come before the push, since forces do not move a kinematic body.
  body->SetIsKinematic(false);
  body->AddForce(data.direction * data.force * 3.0f, engine::ForceMode::Impulse);
}

}  // namespace game
