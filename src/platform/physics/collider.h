#pragma once
// Collider: the base of every collision shape component. A collider belongs to the nearest enabled
// Rigidbody on its object or above it (several colliders of one body form a compound shape); a
// collider with no body above it is static. The layer and tag of the collider's own object decide
// filtering. Enabling, disabling, destroying the component or deactivating its object adds it to
// or removes it from the physics world.
//
// Trigger colliders report OnTriggerEnter / Stay / Exit instead of colliding. When a collider
// inside a trigger is disabled or destroyed, both sides receive OnTriggerExit at that moment (the
// collider is still alive then) and nothing further.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/physics/physics_types.h"

namespace engine {

struct Bounds;  // core/bounds.h
class PhysicsWorld;
struct ColliderState;

enum class ColliderKind { Sphere, Box, Capsule, Mesh };

class Collider : public Component {
 public:
  ~Collider() override;

  virtual ColliderKind kind() const = 0;

  glm::vec3 center() const { return _center; }
  void SetCenter(glm::vec3 center);
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // Surface response (combined by product with the other collider's); the body uses its first
  // solid collider's values.
  float friction() const { return _friction; }
  void SetFriction(float friction);
  float bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  // The body this collider moves with, or null when it is static or not in the world.
  Rigidbody* attachedRigidbody() const;
  // World-space bounding box (empty at the object's position while not in the world).
  Bounds bounds() const;
  // A stable number given when the collider first joins the world; it orders callbacks and queries.
  uint32_t id() const { return _id; }
  bool inWorld() const { return _state != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this when a shape parameter changes; the shape is rebuilt before the next step
  // or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;

  PhysicsWorld* _world = nullptr;
  ColliderState* _state = nullptr;
  uint32_t _id = 0;
  int _ignoreCount = 0;  // pairs in the world's ignore list that name this collider
  glm::vec3 _center{0.0f};
  bool _isTrigger = false;
  float _friction = 0.6f;
  float _bounciness = 0.0f;
};

}  // namespace engine
