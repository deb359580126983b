#pragma once
// The Bullet side of the physics module: per-body and per-collider state and the world's
// internals. Included only by this module's .cpp files (it pulls in Bullet).
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/handle.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_dispatcher.h"

namespace engine {

// Routes Bullet's heap memory through recycled blocks (bullet_memory.cpp).
bool InstallBulletMemory();

inline btVector3 ToBt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The world a component registered with, if that world is still the current engine's.
inline PhysicsWorld* LiveWorld(PhysicsWorld* world) {
  return world && PhysicsWorld::TryGet() == world ? world : nullptr;
}

struct BodyState;
struct ColliderState;

enum class RecordKind { Body, Static, Trigger };

// What one Bullet collision object stands for; its user pointer points here.
struct ObjectRecord {
  RecordKind kind = RecordKind::Static;
  btCollisionObject* object = nullptr;
  BodyState* body = nullptr;          // Body: the body; Trigger: the body it follows, if any
  ColliderState* collider = nullptr;  // Static and Trigger: the one collider
  uint32_t layerBits = 0;             // layers of the colliders it carries
  uint32_t collideMask = 0;           // layers that any of them collides with
  int ignoreCount = 0;                // its colliders' entries in the ignore list
  bool inWorld = false;
  bool refresh = false;    // the broadphase proxy must be rebuilt (a filter changed)
  bool posed = false;      // a static or kinematic object moved since its bounds were last refreshed
  uint64_t signature = 0;  // of the object's transform chain at the last sync
};

struct ColliderState {
  Collider* collider = nullptr;
  PhysicsWorldImpl* world = nullptr;
  uint32_t id = 0;
  int layer = 0;
  bool trigger = false;
  bool shapeDirty = false;
  std::unique_ptr<btCollisionShape> shape;
  // Triangle meshes keep their (scaled) vertex data alive here.
  std::vector<btVector3> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  glm::vec3 builtScale{1.0f};
  // Attached colliders: the body, the child index in its compound, the pose relative to it.
  BodyState* body = nullptr;
  int childIndex = -1;
  btTransform local = btTransform::getIdentity();
  uint64_t localSignature = 0;
  // Static colliders and triggers have a collision object of their own.
  std::unique_ptr<btCollisionObject> own;
  ObjectRecord ownRecord;

  ObjectRecord& record();
  // World pose of the shape (body pose × local, or the own object's).
  btTransform WorldTransform() const;
};

struct BodyState {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  ObjectRecord record;
  std::vector<ColliderState*> solids;    // the shape's colliders, by id
  std::vector<ColliderState*> triggers;  // trigger colliders following the body
  bool dirty = true;                     // shape or mass must be rebuilt
  bool hasMovePosition = false, hasMoveRotation = false, moved = false;
  btVector3 movePosition{0, 0, 0};
  btQuaternion moveRotation{0, 0, 0, 1};
  glm::vec3 preStepVelocity{0.0f};
  float ccdRadius = 0.1f;
  // Where the Bullet body sits in the object's frame: a body with one solid collider uses that
  // collider's shape directly, centred on it (no compound); otherwise identity.
  btTransform offset = btTransform::getIdentity();
  btTransform offsetInverse = btTransform::getIdentity();

  // The pose of the body's object, from the Bullet body.
  btTransform ObjectPose() const { return body->getWorldTransform() * offsetInverse; }
  // Puts the Bullet body where it belongs for an object pose; teleport also resets the sweep.
  void SetObjectPose(const btTransform& objectPose, bool teleport) {
    const btTransform t = objectPose * offset;
    body->setWorldTransform(t);
    if (teleport) body->setInterpolationWorldTransform(t);
  }
};

struct JointState {
  uint32_t id = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
};

// One touching collider pair (lo has the lower id).
struct PairKey {
  uint32_t lo = 0, hi = 0;
  ColliderState* a = nullptr;  // collider with id lo
  ColliderState* b = nullptr;  // collider with id hi
  int contact = -1;            // index into contacts for solid pairs
  bool trigger = false;
  bool operator<(const PairKey& o) const {
    if (trigger != o.trigger) return trigger;
    return lo != o.lo ? lo < o.lo : hi < o.hi;
  }
  bool SameAs(const PairKey& o) const { return lo == o.lo && hi == o.hi && trigger == o.trigger; }
};

struct ContactData {
  ContactPoint points[Contact::kMaxPoints];  // normals point from b towards a
  int pointCount = 0;
};

enum class EventType { Enter, Stay, Exit, ContactBegin };

struct PhysicsEvent {
  EventType type = EventType::Enter;
  Handle<Collider> a, b;
  Handle<Rigidbody> bodyA, bodyB;
  int contact = -1;
  bool removal = false;  // an exit caused by removing a collider: deliver while both are alive
};

// The solver with its working pools sized for a busy level from the start, so that the first
// crowded moments of play do not grow them (they still grow past these, once).
struct PresizedSolver : btSequentialImpulseConstraintSolver {
  PresizedSolver() {
    m_tmpSolverBodyPool.reserve(256);
    m_tmpSolverContactConstraintPool.reserve(512);
    m_tmpSolverContactFrictionConstraintPool.reserve(1024);
    m_tmpSolverNonContactConstraintPool.reserve(256);
    m_orderTmpConstraintPool.reserve(512);
    m_orderNonContactConstraintPool.reserve(256);
    m_orderFrictionConstraintPool.reserve(1024);
    m_tmpConstraintSizesPool.reserve(256);
  }
};

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(PhysicsWorld& owner);
  ~PhysicsWorldImpl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  TriggerDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  PresizedSolver solver;
  btDiscreteDynamicsWorld world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::array<uint32_t, 32> matrix{};   // bit j of row i: layers i and j collide
  LayerCollisionMatrix projectMatrix;  // read from the project's file at start: what a reset puts back
  std::unordered_set<uint64_t> ignored;
  std::vector<std::unique_ptr<BodyState>> bodies;         // in registration order
  std::vector<std::unique_ptr<ColliderState>> colliders;  // in registration order
  std::vector<std::unique_ptr<JointState>> joints;
  // Shapes and states no longer used, freed after the next flush (a compound may still name them).
  std::vector<std::unique_ptr<ColliderState>> retired;
  uint32_t nextColliderId = 1;
  uint32_t nextJointId = 1;
  uint32_t nextGroup = 1;
  bool structureDirty = false;
  bool refreshPending = false;
  bool aabbsDirty = true;     // every active object's bounds must be refreshed before a query
  bool stepped = false;       // a step moved the dynamic bodies since their bounds were refreshed
  bool posedPending = false;  // some object's record is marked posed
  bool queriesHitTriggers = true;
  float stepDt = 0.02f;
  uint64_t syncedChanges = ~0ull;  // Transform::globalChangeCount() at the last pose pass
  uint64_t syncedLayers = ~0ull;   // GameObject::layerChangeCount() at the last layer pass
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  std::vector<PairKey> entries, triggerPairs, contactPairs, scratchPairs;
  std::vector<ContactData> contacts;
  std::vector<PhysicsEvent> events;
  bool dispatching = false;
  std::vector<const btDbvtNode*> stack;
  std::vector<ColliderState*> hits;
  std::vector<RaycastHit> rayHits;

  // Registration, called by the components.
  void AddBody(Rigidbody& rb);
  // rehome: its colliders join the next body up (not from destructors, where the hierarchy is
  // half gone: they become static then).
  void RemoveBody(Rigidbody& rb, bool rehome = true);
  void AddCollider(Collider& c);
  // notify: trigger pairs of the collider end with OnTriggerExit on both sides (not from destructors).
  void RemoveCollider(Collider& c, bool notify = true);
  void ForgetCollider(Collider& c);  // destructor: drops ignore entries
  // Applies rb.isKinematic(): out of the world and back in with the new flags, at rest.
  void SetKinematic(BodyState& b);
  void ApplyBodySettings(BodyState& b);

  // Filtering.
  bool CanCollide(const ColliderState& a, const ColliderState& b) const;
  bool CanPair(const ObjectRecord& a, const ObjectRecord& b) const;
  void UpdateRecordMasks(ObjectRecord& r);
  void MarkRefresh(ObjectRecord& r);

  // Step pieces. Flush applies pending changes and pushes moved objects' poses; before a query it
  // skips the pose pass when no transform anywhere changed since the last one.
  void Flush(bool beforeStep = false);
  void RebuildDirtyStructure();  // shapes and bodies whose colliders changed
  void SyncPoses();
  void Step(float dt);
  void WriteBack();
  void CollectPairs();  // ReadTouchingPairs, MergeSamePairs, EmitPairEvents
  void ReadTouchingPairs();
  void MergeSamePairs();
  void EmitPairEvents();
  void Dispatch();
  void Deliver(const PhysicsEvent& e);
  void EnsureQueryAabbs();
  void PoseTrigger(ColliderState& s, const btTransform& bodyPose);
  void ClearPosed();

  // Joints between bodies (used by the ragdoll); removed with either body.
  uint32_t AddConeTwistJoint(Rigidbody& parent, Rigidbody& child, glm::vec3 pivot, glm::quat frame,
                             float swingDegrees, float twistDegrees);
  void RemoveJoint(uint32_t id);

 private:
  BodyState* FindBodyFor(const Collider& c) const;
  void Attach(ColliderState& s, BodyState* b);
  void Detach(ColliderState& s);
  void RebuildShape(ColliderState& s);
  void RebuildBody(BodyState& b);
  void AddOwnObject(ColliderState& s);
  void RemoveOwnObject(ColliderState& s);
  void ComputeLocal(ColliderState& s);
  void RemoveJointsOf(BodyState& b);
  void RemovePairsOf(ColliderState& s, bool notify);
};

ColliderState* ColliderOfRecord(const ObjectRecord& r, int childIndex);

}  // namespace engine
