#pragma once
// IProjectile: a launched object that deals damage on contact. Its ignore list holds the colliders
// it passes through (its shooter's).
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class IProjectile {
 public:
  virtual ~IProjectile() = default;
  virtual engine::Rigidbody* RigidBody() const = 0;
  virtual engine::Collider* ProjectileCollider() const = 0;
  virtual const std::vector<engine::Collider*>& IgnoreColliders() = 0;
  virtual float Damage() const = 0;
  virtual int Energy() const = 0;
  virtual void EnergyLost(int amount) = 0;
  virtual void SetPosition(glm::vec3 position) = 0;
  virtual void SetIgnoreColliders(const std::vector<engine::Collider*>& colliders) = 0;
  virtual void SetExternalForce(glm::vec3 force) = 0;
  // What a contact with the other object does (the engine's contact callback calls it).
  virtual void HandleContact(engine::GameObject& other) = 0;
  virtual engine::Transform& Placement() = 0;
};

}  // namespace game
