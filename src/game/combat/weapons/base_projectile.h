#pragma once
// Projectiles that deal their damage on contact through the hit object's IDamageable.
//   BaseProjectile   the damage, the energy, the ignore list and the contact handling
//   ArrowProjectile  sticks: unless dontDestroyOnHit, stops and goes back to its pool on the hit
//   SolidProjectile  hits once, then its component switches off
//   SpellProjectile  flies by itself along a stored force (no physics push)
#include <vector>

#include <glm/vec3.hpp>

#include "game/combat/weapons/i_projectile.h"
#include "platform/core/component.h"

namespace game {

class BaseProjectile : public engine::Component, public IProjectile {
 public:
  float damage = 0.0f;
  int energy = 100;

  engine::Rigidbody* RigidBody() const override;
  engine::Collider* ProjectileCollider() const override;
  const std::vector<engine::Collider*>& IgnoreColliders() override { return _ignoreColliders; }
  float Damage() const override { return damage; }
  int Energy() const override { return energy; }
  void EnergyLost(int amount) override { energy -= amount; }
  void SetPosition(glm::vec3 position) override;
  // Contacts between this projectile and the old list are met again; the new list is ignored.
  void SetIgnoreColliders(const std::vector<engine::Collider*>& colliders) override;
  void SetExternalForce(glm::vec3 force) override;
  void HandleContact(engine::GameObject& other) override;
  engine::Transform& Placement() override { return transform(); }

  void OnCreate() override;
  void OnContactBegin(const engine::Contact& contact) override;

 protected:
  // Hands the damage to the other object's IDamageable, when it has one.
  void DealDamage(engine::GameObject& other);

  engine::Collider* _collider = nullptr;
  engine::Rigidbody* _rigidBody = nullptr;
  std::vector<engine::Collider*> _ignoreColliders;
};

class ArrowProjectile : public BaseProjectile {
 public:
  bool dontDestroyOnHit = false;

  void OnEnable() override;
  void HandleContact(engine::GameObject& other) override;
};

class SolidProjectile : public BaseProjectile {
 public:
  void HandleContact(engine::GameObject& other) override;
};

class SpellProjectile : public BaseProjectile {
 public:
  glm::vec3 forceVector{0.0f, 0.0f, 1.0f};
  float externalForce = 0.0f;

  void SetExternalForce(glm::vec3 force) override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
