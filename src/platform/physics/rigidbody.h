#pragma once
// Rigidbody: makes its object move under physics. The colliders on the object and below it (down
// to the next Rigidbody) form its shape. With one solid collider the centre of mass is that
// collider's centre; with several it is the object's origin. Poses read and written here are the
// object's.
//
// Transforms and bodies stay in step both ways: after each physics step the world pose of every
// awake dynamic body is written to its object; before each step an object moved by other code
// pushes its pose to the body (a kinematic body moves there, sweeping what it touches; a dynamic
// body is teleported and keeps its velocity).
//
// Settings may be changed at any time, also before the body joins the world (the component is
// enabled on an active object). Velocities are in m/s and rad/s, world axes.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
struct BodyState;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  // Linear and angular drag: each step velocity is divided by (1 + drag × step).
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  // A kinematic body is moved only by its object (or MovePosition); it pushes dynamic bodies and
  // ignores forces. Switching to dynamic starts the body at rest.
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  uint32_t constraints() const { return _constraints; }  // RigidbodyConstraints flags
  void SetConstraints(uint32_t flags);
  bool freezeRotation() const;
  void SetFreezeRotation(bool freeze);
  RigidbodyInterpolation interpolation() const { return _interpolation; }
  void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }
  CollisionDetectionMode collisionDetectionMode() const { return _detection; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  // Bodies sharing a non-zero group never collide nor trigger each other (a ragdoll's muscles and
  // their character). Set it before the body's colliders join the world.
  uint32_t ignoreGroup() const { return _ignoreGroup; }
  void SetIgnoreGroup(uint32_t group);

  // Writing a velocity wakes the body.
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 w);
  glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

  // The body's pose (its object's until it joins the world). Setting teleports body and object.
  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat r);
  // Moves the body to the pose during the next step (a kinematic body sweeps there and pushes what
  // is in the way; a dynamic one is teleported); the object follows after that step.
  void MovePosition(glm::vec3 p);
  void MoveRotation(glm::quat r);

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);

  // A sleeping body is not simulated and its bounds are not refreshed; a dynamic one wakes when an
  // awake body touches it, a kinematic one when its object is moved.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  bool inWorld() const { return _state != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;

  void ApplySettings();  // pushes the settings to the Bullet body when there is one

  PhysicsWorld* _world = nullptr;
  BodyState* _state = nullptr;
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  uint32_t _constraints = RigidbodyConstraints::None;
  RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode _detection = CollisionDetectionMode::Discrete;
  uint32_t _ignoreGroup = 0;
  glm::vec3 _pendingVelocity{0.0f};  // written before the body exists
  glm::vec3 _pendingAngularVelocity{0.0f};
};

}  // namespace engine
