/*
 * Carries damage from a flying object to whatever it touches. The engine's contact callback enters
 * at OnContactBegin, which forwards to the virtual HandleContact, so subclasses change what a hit
 * does by overriding that one method and calling the base version for the damage. The body and
 * collider are cached in OnCreate, and a subclass may replace the cached collider afterwards.
 */
#include "game/combat/weapons/base_projectile.h"

#include <glm/geometric.hpp>

#include "game/combat/damage_data.h"
#include "game/combat/damage_interfaces.h"
#include "game/pools/mega_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace game {

void BaseProjectile::OnCreate() {
  _collider = GetComponent<engine::Collider>();
  _rigidBody = GetComponent<engine::Rigidbody>();
}

engine::Rigidbody* BaseProjectile::RigidBody() const {
  // Falls back to a lookup so that the getter also works before OnCreate has filled the cache.
  return _rigidBody ? _rigidBody : GetComponent<engine::Rigidbody>();
}

engine::Collider* BaseProjectile::ProjectileCollider() const {
  return _collider ? _collider : GetComponent<engine::Collider>();
}

void BaseProjectile::SetPosition(glm::vec3 position) {
  transform().SetPosition(position);
}

// The old pairs are released before the new ones are set. In the reverse order, a collider present
// in both lists would end up colliding again. Null entries are dropped, and an empty list simply
// clears the ignoring.
void BaseProjectile::SetIgnoreColliders(const std::vector<engine::Collider*>& colliders) {
  engine::Collider* own = ProjectileCollider();
  if (own)
    for (engine::Collider* old : _ignoreColliders)
      if (old) engine::Physics::IgnoreCollision(*own, *old, false);
  _ignoreColliders.clear();
  for (engine::Collider* collider : colliders) {
    if (!collider) continue;
    if (own) engine::Physics::IgnoreCollision(*own, *collider, true);
    _ignoreColliders.push_back(collider);
  }
}

void BaseProjectile::SetExternalForce(glm::vec3 force) {
  if (engine::Rigidbody* body = RigidBody()) body->AddForce(force, engine::ForceMode::Force);
}

void BaseProjectile::OnContactBegin(const engine::Contact& contact) {
  HandleContact(contact.gameObject());
}

void BaseProjectile::DealDamage(engine::GameObject& other) {
  if (auto* damageable = other.GetComponent<IDamageable>())
    damageable->RecieveDamage(HittingDamage(nullptr, damage, DamageSource::Weapon));
}

void BaseProjectile::HandleContact(engine::GameObject& other) {
  DealDamage(other);
}

// Undoes the frozen body and disabled collider that HandleContact leaves behind, so a copy reused
// from the pool can fly and hit again.
void ArrowProjectile::OnEnable() {
  if (engine::Rigidbody* body = RigidBody()) body->SetIsKinematic(false);
  if (engine::Collider* collider = ProjectileCollider()) collider->SetEnabled(true);
}

void ArrowProjectile::HandleContact(engine::GameObject& other) {
  if (!dontDestroyOnHit) {
    if (engine::Rigidbody* body = RigidBody()) body->SetIsKinematic(true);
    if (engine::Collider* collider = ProjectileCollider()) collider->SetEnabled(false);
    MegaPool::Despawn(&gameObject());
  }
  BaseProjectile::HandleContact(other);
}

void SolidProjectile::HandleContact(engine::GameObject& other) {
  BaseProjectile::HandleContact(other);
  SetEnabled(false);
}

// Splits the force into a length and a unit direction: (0, 0, 5) is stored as 5 and (0, 0, 1). A
// zero force stops the flight but keeps the last direction, which avoids dividing by zero.
void SpellProjectile::SetExternalForce(glm::vec3 force) {
  const float length = glm::length(force);
  externalForce = length;
  if (length > 0.0f) forceVector = force / length;
}

void SpellProjectile::OnUpdate() {
  // The stored length acts as a speed in units per second: with 5 and a frame of 0.02 seconds the
  // projectile moves 0.1.
  transform().SetPosition(transform().position() + forceVector * externalForce * engine::Time::deltaTime());
}

void SpellProjectile::OnTriggerEnter(engine::Collider&) {
  engine::Debug::Log("entered");
}

}  // namespace game
