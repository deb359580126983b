#pragma once
// PhysicsWorld: the engine system that owns the Bullet world. It is added to the current engine
// when the first body or collider is enabled (or through Get()) and makes one Bullet step of the
// fixed time per engine physics step, then delivers trigger and contact callbacks.
//
// A trigger pair reports OnTriggerEnter in the step it begins to overlap, OnTriggerStay in each
// later step, and OnTriggerExit in the step it ends (or at once when one of its colliders leaves
// the world: see collider.h). A solid pair reports OnContactBegin once when it starts touching.
// Triggers see bodies and other triggers; static colliders never see each other, and kinematic
// bodies collide only with dynamic ones (triggers see them all).
//
// Per step: structural changes (new bodies, shapes, layers, filter switches) are applied, moved
// objects push their poses, the world steps, awake dynamic bodies write their poses back, and the
// callbacks run: trigger events first, then contact begins, each in the order of the pair's
// collider ids (lower first), and for each pair the lower-id side first. Each side's callbacks go
// to the active components of the collider's object and then of its body's object (once when they
// are the same object). Same inputs give the same results from run to run.
//
// Static facade: physics.h. Queries, filters and gravity live here per engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/engine_system.h"
#include "platform/physics/physics_types.h"

namespace engine {

struct PhysicsWorldImpl;
struct LayerCollisionMatrix;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

  PhysicsWorld();
  ~PhysicsWorld() override;

  static PhysicsWorld& Get();     // of the current engine (added on first use)
  static PhysicsWorld* TryGet();  // of the current engine, or nullptr

  int Order() const override { return -100; }
  void OnPhysicsStep(float dt) override { Step(dt); }
  // One Bullet step of dt seconds with everything around it (sync, callbacks).
  void Step(float dt);
  // Applies pending changes and pushes moved objects' poses now (queries do this by themselves).
  void SyncTransforms();

  glm::vec3 gravity() const;
  void SetGravity(glm::vec3 g);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);

  // Layer collision matrix (symmetric); a change reaches pairs already touching from the next step.
  // The world starts from the project's matrix (assets/layers.json); layer_collision_matrix.h
  // declares LayerCollisionMatrix.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  LayerCollisionMatrix layerCollisionMatrix() const;
  void SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix);
  // Back to the project's matrix: called at the start of every level attempt, so that a switch
  // made during one attempt does not reach the next.
  void ResetLayerCollisionMatrix();
  const LayerCollisionMatrix& projectLayerCollisionMatrix() const;
  // Collider pairs that never touch; the pair is remembered until either collider is destroyed.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Queries: colliders in the mask whose shape overlaps, ordered by collider id.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  int OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results,
                            uint32_t layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                    glm::quat rotation = {1, 0, 0, 0}, uint32_t layerMask = kAllLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  int OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                         std::span<Collider*> results, uint32_t layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hit along the ray (direction need not be normalised); a ray starting inside a
  // shape does not hit that shape.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e30f,
                                    uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e30f,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  int RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results,
                      float maxDistance = 1e30f, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  int bodyCount() const;
  int colliderCount() const;
  // A fresh group number for Rigidbody::SetIgnoreGroup.
  uint32_t NewIgnoreGroup();

  PhysicsWorldImpl& impl() { return *_impl; }

 private:
  std::unique_ptr<PhysicsWorldImpl> _impl;
};

}  // namespace engine
