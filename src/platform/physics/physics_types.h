#pragma once
// Value types of the physics module: force modes, query options, constraint flags, ray hits,
// and contacts.
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce and AddTorque interpret their vector.
//   Force: mass-dependent, spread over the next physics step (N).
//   Acceleration: mass-independent, spread over the next step (m/s²).
//   Impulse: mass-dependent, applied at once (N·s).
//   VelocityChange: mass-independent, applied at once (m/s).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Discrete suits almost everything; Continuous sweeps the body each step (fast shots).
enum class CollisionDetectionMode { Discrete, Continuous };

// Stored for the renderer; physics itself always writes the pose of the last step.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Bit flags locking world axes of a body's motion.
struct RigidbodyConstraints {
  enum : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
  };
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, or null for a static collider
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // from the other collider towards the receiver's
  float separation = 0.0f;  // negative while penetrating
};

// What a component's OnContactBegin receives, seen from the receiver's side.
struct Contact {
  static constexpr int kMaxPoints = 4;

  Collider* thisCollider = nullptr;  // the receiver's collider
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or null when it is static
  ContactPoint points[kMaxPoints];
  int pointCount = 0;
  glm::vec3 normal{0.0f};            // the first point's normal
  glm::vec3 relativeVelocity{0.0f};  // receiver's body velocity minus the other's, before the step

  // The other body's object, or the other collider's object when it has no body.
  GameObject& gameObject() const;
};

}  // namespace engine
