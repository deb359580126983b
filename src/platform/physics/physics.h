/*
 * Forwards static calls to the world that PhysicsWorld::Get() returns at the moment of the call,
 * so no world pointer is kept here that could go stale. Arguments pass through unchanged; what
 * this layer adds is default arguments and a Raycast overload that takes a Ray. Layer masks hold
 * one bit per layer, bit n for layer n.
 */
#pragma once
// Physics: static access to the current engine's physics world (physics_world.h has the details).
//
//   if (auto hit = Physics::Raycast(origin, forward, 2.0f, 1u << 23 | 1u << 24)) Use(hit->collider);
//   if (auto hit = Physics::Raycast(camera.ScreenPointToRay(touch))) Select(hit->collider);
//   Physics::IgnoreLayerCollision(18, 24, true);
//   Physics::ResetLayerCollisions();  // the project's matrix again
#include "platform/core/ray.h"
#include "platform/physics/physics_world.h"

namespace engine {

class Physics {
 public:
  // The overlap queries default to AllLayers but the raycasts to DefaultRaycastLayers, so the two
  // kinds may consider different layers unless a mask is passed.
  static constexpr uint32_t AllLayers = PhysicsWorld::kAllLayers;
  static constexpr uint32_t DefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;

  static glm::vec3 gravity() { return PhysicsWorld::Get().gravity(); }
  static void SetGravity(glm::vec3 g) { PhysicsWorld::Get().SetGravity(g); }
  // The world-wide setting that queries defer to when they are passed UseGlobal.
  static bool queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
  static void SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().SetQueriesHitTriggers(hit); }
  static void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

  // Passing false makes the pair collide again. The order of a and b does not matter, as the
  // matrix is symmetric.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
    PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
  }
  // True means the layers do not collide, the opposite sense of LayerCollisionMatrix::Collides.
  static bool GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b);
  }
  // The project's layer collision matrix again (at the start of every level attempt).
  static void ResetLayerCollisions() { PhysicsWorld::Get().ResetLayerCollisionMatrix(); }
  // Concerns this one pair of colliders, whatever their layers; the world keeps such pairs in an
  // ignore list apart from the layer matrix.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true) {
    PhysicsWorld::Get().IgnoreCollision(a, b, ignore);
  }
  static bool GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsWorld::Get().GetIgnoreCollision(a, b);
  }

  // Returns a new vector on each call; for queries made every frame, the NonAlloc form reuses the
  // caller's storage.
  static std::vector<Collider*> OverlapSphere(
      glm::vec3 center, float radius, uint32_t layerMask = AllLayers,
      QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, t);
  }
  // The caller owns results, and its size limits how many colliders can be written. Only the
  // returned number of entries is meaningful.
  static int OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results,
                                   uint32_t layerMask = AllLayers,
                                   QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return PhysicsWorld::Get().OverlapSphereNonAlloc(center, radius, results, layerMask, t);
  }
  // Takes half sizes, while BoxCollider::SetSize takes full ones: a box of size (2,4,6) is
  // halfExtents (1,2,3). The default rotation is the identity quaternion, w first.
  static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                           glm::quat rotation = {1, 0, 0, 0}, uint32_t layerMask = AllLayers,
                                           QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return PhysicsWorld::Get().OverlapBox(center, halfExtents, rotation, layerMask, t);
  }
  // rotation has no default here because results, which is required, comes after it.
  static int OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                std::span<Collider*> results, uint32_t layerMask = AllLayers,
                                QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return PhysicsWorld::Get().OverlapBoxNonAlloc(center, halfExtents, rotation, results, layerMask, t);
  }
  // An empty optional means nothing was hit. The default maxDistance of 1e30 is in effect
  // unlimited.
  static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e30f,
                                           uint32_t layerMask = DefaultRaycastLayers,
                                           QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, t);
  }
  // Casts along a ray as it comes, e.g. from Camera::ScreenPointToRay.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e30f,
                                           uint32_t layerMask = DefaultRaycastLayers,
                                           QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    // Goes through the overload above, so both forms behave alike.
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, t);
  }
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e30f,
                                            uint32_t layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, t);
  }
  // results stands before maxDistance, unlike in RaycastAll, because parameters with defaults must
  // come last.
  static int RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results,
                             float maxDistance = 1e30f, uint32_t layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction t = QueryTriggerInteraction::UseGlobal) {
    return PhysicsWorld::Get().RaycastNonAlloc(origin, direction, results, maxDistance, layerMask, t);
  }
};

}  // namespace engine
