/*
 * Keeps a Bullet dynamics world in step with scene objects, answers overlap and ray queries
 * against it, and reports touches back to components. Component calls mostly mark state as dirty;
 * Flush later rebuilds shapes and bodies, applies layer changes and pushes moved Transform poses
 * into Bullet, and it runs before a step and before a query. Step then simulates, writes poses
 * back to the Transforms, compares the touching pairs with those of the last step and delivers the
 * resulting events. Bullet objects point back at an ObjectRecord and shapes at a ColliderState,
 * which is how filters, queries and events find the collider concerned. Shapes that are replaced
 * wait in the retired list until the end of a flush, because a compound may still refer to them.
 */
#include "platform/physics/physics_world.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

// Before main, so that every Bullet object is made after the switch.
const bool kBulletMemoryInstalled = InstallBulletMemory();

namespace {

// Manifold points closer than this count as touching (Bullet keeps points up to ~2 cm apart).
constexpr float kTouch = 0.005f;
// Rays longer than this are cut (float precision).
constexpr float kMaxRay = 1e4f;

// The smaller id goes into the high 32 bits, so the order of the arguments does not matter: (7, 3)
// and (3, 7) both give 3 << 32 | 7. ForgetCollider takes the key apart in the same way.
uint64_t PairId(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

// A hash of the transform chain's identities and change counters: it changes whenever the world pose
// of the first transform may have changed (stop excluded).
uint64_t ChainSignature(const Transform* t, const Transform* stop = nullptr) {
  uint64_t h = 1469598103934665603ull;
  // The walk ends before stop, so a collider's signature up to its body stays the same while the
  // body itself moves. Addresses are mixed in along with the counters, so hanging an object under
  // another parent changes the result too.
  for (; t && t != stop; t = t->parent()) {
    h = (h ^ uint64_t(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    h = (h ^ t->changeCount()) * 1099511628211ull;
  }
  return h;
}

// Layers index the 32 matrix rows and serve as shift counts, so they must stay within 0 to 31: -3
// becomes 0 and 40 becomes 31.
int ClampLayer(int layer) {
  return std::clamp(layer, 0, 31);
}

// A sphere cannot be stretched along one axis, so RebuildShape scales its radius by the largest
// one: a scale of (1, -3, 2) gives 3.
float MaxAbs(glm::vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Scale is left out because a Bullet pose holds rotation and position; RebuildShape bakes the
// scale into the shapes instead.
btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// The origin is the collider's center carried into world space, not the object's own position, so
// shapes can be built around their own origin.
btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center())));
}

// Bullet asks this for pairs of compound children. The callback is a plain function with no
// context, so the world is reached through the state that RebuildShape stored in the shape's user
// pointer. Shapes without such a pointer are let through. This is where ignoring one collider of a
// body takes effect while its siblings still collide.
bool ChildShapesMayCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* a = static_cast<const ColliderState*>(s0->getUserPointer());
  auto* b = static_cast<const ColliderState*>(s1->getUserPointer());
  if (!a || !b) return true;
  return a->world->CanCollide(*a, *b);
}

// Bullet consults this when two broadphase bounds start to overlap, and it replaces Bullet's own
// group and mask test. The answer is kept for as long as the pair lives, which is why a changed
// filter needs the proxy refresh in Flush.
class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(PhysicsWorldImpl& w) : _w(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* r0 = o0 ? static_cast<ObjectRecord*>(o0->getUserPointer()) : nullptr;
    auto* r1 = o1 ? static_cast<ObjectRecord*>(o1->getUserPointer()) : nullptr;
    if (!r0 || !r1) return false;
    return _w.CanPair(*r0, *r1);
  }

 private:
  PhysicsWorldImpl& _w;
};

// Receives the detector's answer and keeps the smallest distance, which is negative when the
// shapes penetrate. The shape identifiers are of no use here, so those overrides are empty.
struct ClosestResult : btDiscreteCollisionDetectorInterface::Result {
  bool hit = false;
  float distance = BT_LARGE_FLOAT;
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    hit = true;
    distance = std::min(distance, float(depth));
  }
};

// Measures the gap between two convex shapes, with the penetration solver taking over once they
// intersect. The distance limit is huge so that separated shapes also report a distance; without
// an answer, the caller could not tell far apart from degenerate. Gaps up to 1e-4 count as
// overlap.
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(a, b, &simplex, &epa);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
  ClosestResult result;
  gjk.getClosestPoints(input, result, nullptr);
  // No answer only happens for degenerate deep overlaps.
  return !result.hit || result.distance <= 1e-4f;
}

// Tests one mesh triangle at a time against the query shape. Once hit is set the remaining
// triangles return at once, since a single overlap settles the question.
struct TriangleOverlap : btTriangleCallback {
  const btConvexShape* query = nullptr;
  btTransform queryPose;  // in the mesh's local space
  bool hit = false;
  void processTriangle(btVector3* tri, int, int) override {
    if (hit) return;
    btTriangleShape t(tri[0], tri[1], tri[2]);
    t.setMargin(0.001f);
    if (ConvexOverlap(query, queryPose, &t, btTransform::getIdentity())) hit = true;
  }
};

// Generic overlap of a convex query shape with a collider's shape.
bool ShapeOverlap(const btConvexShape* query, const btTransform& queryPose, const btCollisionShape* shape,
                  const btTransform& pose) {
  if (shape->isConvex())
    return ConvexOverlap(query, queryPose, static_cast<const btConvexShape*>(shape), pose);
  // Instead of moving the triangles into the world, the query is moved into the mesh's frame. Its
  // bounds there let the mesh's tree hand over just the nearby triangles.
  if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    TriangleOverlap cb;
    cb.query = query;
    cb.queryPose = pose.inverse() * queryPose;
    btVector3 mn, mx;
    query->getAabb(cb.queryPose, mn, mx);
    static_cast<const btBvhTriangleMeshShape*>(shape)->processAllTriangles(&cb, mn, mx);
    return cb.hit;
  }
  // What remains is neither convex nor a triangle mesh, such as the empty compound RebuildShape
  // makes for a mesh without vertices. It touches nothing.
  return false;
}

// Finds the point of the shape's core nearest to the sphere's centre and compares squared
// distances, which avoids the general solver for the common shapes. Touching exactly counts as
// overlap.
bool SphereOverlap(const btVector3& c, float r, const btCollisionShape* shape, const btTransform& pose) {
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      float rs = static_cast<const btSphereShape*>(shape)->getRadius();
      return (pose.getOrigin() - c).length2() <= (r + rs) * (r + rs);
    }
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      btVector3 local = pose.invXform(c);
      // Clamping the centre to the box gives the nearest point of the box. With half extents (1,
      // 1, 1), a centre at (3, 0, 0) and r = 2, q is (1, 0, 0) and 4 <= 4 is a hit. A centre
      // inside the box clamps to itself, giving distance 0.
      btVector3 q(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                  std::clamp(local.z(), -half.z(), half.z()));
      return (local - q).length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<const btCapsuleShape*>(shape);
      int up = cap->getUpAxis();
      float hh = cap->getHalfHeight();
      btVector3 local = pose.invXform(c);
      btVector3 q(0, 0, 0);
      // A capsule is a segment with a radius, so just the coordinate along its axis is clamped.
      // With hh = 1, a centre 3 up the axis, r = 1.5 and capsule radius 0.5, the gap is 2 and 4 <=
      // 4 is a hit.
      q[up] = std::clamp(local[up], -hh, hh);
      float rr = r + cap->getRadius();
      return (local - q).length2() <= rr * rr;
    }
    default: {
      btSphereShape sphere(r);
      return ShapeOverlap(&sphere, btTransform(btQuaternion::getIdentity(), c), shape, pose);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// State helpers

ObjectRecord& ColliderState::record() {
  // An attached solid has no collision object of its own and shares the body's record; a trigger
  // keeps its own even when it follows a body.
  return body && !trigger ? body->record : ownRecord;
}

// The own object is asked first because it also covers triggers that follow a body. For an
// attached solid, ObjectPose already takes out the body's offset, so the same product holds for a
// compound and for a body using a single shape directly.
btTransform ColliderState::WorldTransform() const {
  if (own) return own->getWorldTransform();
  if (body) return body->ObjectPose() * local;
  return ColliderPose(*collider);
}

// Turns a child index reported by Bullet into a collider. It relies on RebuildBody adding compound
// children in the order of solids. Without a compound the index says nothing about colliders, so
// it is disregarded; with one, an index outside the list gives null and callers must skip the
// result.
ColliderState* ColliderOfRecord(const ObjectRecord& r, int childIndex) {
  if (r.kind != RecordKind::Body) return r.collider;
  const BodyState& b = *r.body;
  if (b.solids.empty()) return nullptr;
  if (!b.compound) return b.solids[0];
  if (childIndex < 0 || size_t(childIndex) >= b.solids.size()) return nullptr;
  return b.solids[size_t(childIndex)];
}

// ---------------------------------------------------------------------------------------------
// World

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o)
    : owner(o), dispatcher(&config, kTouch), world(&dispatcher, &broadphase, &solver, &config) {
  // Until PhysicsWorld's constructor copies in the project's matrix, all layers collide.
  matrix.fill(0xFFFFFFFFu);
  filter = std::make_unique<OverlapFilter>(*this);
  // This has to be in place before the first object is added, because adding one may already
  // create pairs.
  world.getPairCache()->setOverlapFilterCallback(filter.get());
  world.setGravity(ToBt(gravity));
  // Bullet then refreshes the bounds of active objects only, so a moved static object needs its
  // bounds updated by hand, as SyncPoses does.
  world.setForceUpdateAllAabbs(false);
  // These are global variables of Bullet, shared by the whole process, not settings of this world.
  gCompoundChildShapePairCallback = &ChildShapesMayCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
  // The step length is needed before the first Step because ApplyBodySettings converts drag into
  // damping with it.
  if (Engine::HasCurrent()) stepDt = Engine::Get().time().fixedDeltaTime;
  entries.reserve(256);
  triggerPairs.reserve(64);
  contactPairs.reserve(256);
  scratchPairs.reserve(256);
  contacts.reserve(256);
  events.reserve(256);
  stack.reserve(128);
  hits.reserve(64);
  rayHits.reserve(64);
}

// Takes things out of Bullet before freeing them, constraints first since they refer to bodies.
// The component pointers are cleared so that components outliving the world do not reach freed
// state. Components still registered must be alive here, because their fields are written.
PhysicsWorldImpl::~PhysicsWorldImpl() {
  for (auto& j : joints) world.removeConstraint(j->constraint.get());
  joints.clear();
  for (auto& s : colliders) {
    if (s->own) world.removeCollisionObject(s->own.get());
    s->collider->_state = nullptr;
    s->collider->_world = nullptr;
  }
  for (auto& b : bodies) {
    if (b->record.inWorld) world.removeRigidBody(b->body.get());
    b->rb->_state = nullptr;
    b->rb->_world = nullptr;
  }
  colliders.clear();
  bodies.clear();
  retired.clear();
}

// The search starts at the collider's own object, so the nearest registered body up the hierarchy
// wins. A Rigidbody without state is passed over, which lets RemoveBody find the next one up.
BodyState* PhysicsWorldImpl::FindBodyFor(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    for (int i = 0; i < o.componentCount(); ++i)
      if (auto* rb = dynamic_cast<Rigidbody*>(o.GetComponentAt(i)); rb && rb->_state) return rb->_state;
  }
  return nullptr;
}

// Merges the filter data of an object's colliders. Solids on layers 0 and 3 give layerBits 0b1001
// and a collideMask of row 0 | row 3. The union is a coarse test: it can let a pair through that
// no two colliders want, and CanCollide then decides for compound children. A record with no
// collider gets zeros.
void PhysicsWorldImpl::UpdateRecordMasks(ObjectRecord& r) {
  uint32_t bits = 0;
  int ignores = 0;
  if (r.kind == RecordKind::Body) {
    for (ColliderState* s : r.body->solids) {
      bits |= 1u << s->layer;
      ignores += s->collider->_ignoreCount;
    }
  } else if (r.collider) {
    bits = 1u << r.collider->layer;
    ignores = r.collider->collider->_ignoreCount;
  }
  uint32_t mask = 0;
  for (int i = 0; i < 32; ++i)
    if (bits & (1u << i)) mask |= matrix[size_t(i)];
  r.layerBits = bits;
  r.collideMask = mask;
  r.ignoreCount = ignores;
}

// Only leaves a note; Flush rebuilds the proxy, so several changes in a row cost one refresh.
void PhysicsWorldImpl::MarkRefresh(ObjectRecord& r) {
  r.refresh = true;
  refreshPending = true;
}

// Only a's row is read, so the matrix has to be symmetric for both argument orders to agree. The
// two counters are tested first because they spare most pairs the hash lookup: an ignored pair has
// an entry on both sides.
bool PhysicsWorldImpl::CanCollide(const ColliderState& a, const ColliderState& b) const {
  if (!((matrix[size_t(a.layer)] >> b.layer) & 1u)) return false;
  if (a.collider->_ignoreCount && b.collider->_ignoreCount && ignored.count(PairId(a.id, b.id))) return false;
  return true;
}

// Decides whether two collision objects may form a broadphase pair at all, cheapest tests first.
// Anything refused here produces no contact and no trigger event.
bool PhysicsWorldImpl::CanPair(const ObjectRecord& a, const ObjectRecord& b) const {
  const BodyState* ba = a.body;
  const BodyState* bb = b.body;
  if (!ba && !bb) return false;  // static against static
  if (ba == bb) return false;    // a body's own trigger
  const bool trigger = a.kind == RecordKind::Trigger || b.kind == RecordKind::Trigger;
  // Trigger pairs skip this test, so a kinematic body still sets off a static trigger, whereas two
  // kinematic bodies get no solid contact.
  if (!trigger) {
    // Solid pairs need a dynamic side to respond.
    const bool dynA = a.kind == RecordKind::Body && !ba->rb->_isKinematic;
    const bool dynB = b.kind == RecordKind::Body && !bb->rb->_isKinematic;
    if (!dynA && !dynB) return false;
  }
  // Group 0 means no group; without that test, bodies that were not given one would ignore each
  // other.
  if (ba && bb && ba->rb->_ignoreGroup != 0 && ba->rb->_ignoreGroup == bb->rb->_ignoreGroup) return false;
  if (!(a.collideMask & b.layerBits)) return false;
  // The union masks know nothing of individual ignore entries. If both sides have some, collider
  // pairs are tried until one is allowed, and the objects are kept apart just when none is.
  if (a.ignoreCount && b.ignoreCount) {
    // Exact: some collider pair of the two must still be allowed.
    auto each = [](const ObjectRecord& r, auto&& f) {
      if (r.kind == RecordKind::Body) {
        for (ColliderState* s : r.body->solids)
          if (f(*s)) return true;
        return false;
      }
      return f(*r.collider);
    };
    return each(a, [&](const ColliderState& ca) {
      return each(b, [&](const ColliderState& cb) { return CanCollide(ca, cb); });
    });
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Shapes, colliders and bodies

void PhysicsWorldImpl::RebuildShape(ColliderState& s) {
  Collider& c = *s.collider;
  // The old shape is parked instead of freed, because a body's compound or collision object may
  // still point at it until it is rebuilt. The vertex and index arrays go along since Bullet's
  // mesh data refers to them.
  auto old = std::move(s.shape);
  auto oldMesh = std::move(s.meshData);
  if (old || oldMesh) {
    auto keep = std::make_unique<ColliderState>();
    keep->shape = std::move(old);
    keep->meshData = std::move(oldMesh);
    keep->meshVertices = std::move(s.meshVertices);
    keep->meshIndices = std::move(s.meshIndices);
    retired.push_back(std::move(keep));
  }
  s.meshVertices.clear();
  s.meshIndices.clear();
  const glm::vec3 scale = glm::abs(c.transform().lossyScale());
  // The signed scale is remembered, not its absolute value: mesh vertices are multiplied by the
  // signed scale, so mirroring an object must count as a change in SyncPoses.
  s.builtScale = c.transform().lossyScale();
  // The hierarchy is asked instead of s.body, because AddCollider builds the shape before it
  // attaches the collider.
  const bool attached = FindBodyFor(c) != nullptr;
  switch (c.kind()) {
    case ColliderKind::Sphere: {
      float r = std::max(1e-4f, static_cast<SphereCollider&>(c).radius() * MaxAbs(scale));
      s.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderKind::Box: {
      // The size is a full extent while Bullet wants half. The lower bound keeps a flat box from
      // having no thickness.
      glm::vec3 half = glm::max(static_cast<BoxCollider&>(c).size() * 0.5f * scale, glm::vec3(1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The collision margin shrinks with thin boxes so that it does not take up their whole
      // thickness: a smallest half extent of 0.1 gives 0.025, and from 0.16 upwards it stays at
      // 0.04.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      s.shape = std::move(box);
      break;
    }
    case ColliderKind::Capsule: {
      auto& cap = static_cast<CapsuleCollider&>(c);
      int axis = std::clamp(cap.direction(), 0, 2);
      // The radius follows the larger of the two axes across the capsule, so uneven scaling gives
      // a round capsule, not a squashed one.
      float side = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(1e-4f, cap.radius() * side);
      // The component's height includes both caps, while Bullet's is the straight part between
      // them. Height 2 with radius 0.5 leaves 1; a height below the diameter leaves 0, which is a
      // sphere.
      float cylinder = std::max(0.0f, cap.height() * scale[axis] - 2.0f * r);
      if (axis == 0)
        s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderKind::Mesh: {
      auto& mesh = static_cast<MeshCollider&>(c);
      const auto& v = mesh.vertices();
      const auto& idx = mesh.indices();
      if (v.empty()) {  // no mesh yet (code fills it later): an empty shape that touches nothing
        s.shape = std::make_unique<btCompoundShape>();
        break;
      }
      // Bullet's triangle mesh shape is meant for objects that do not move, so it is used just for
      // non-convex meshes with no body above them. Fewer than three indices make no triangle, and
      // the vertices then become a hull.
      const bool triangles = !mesh.convex() && !attached && idx.size() >= 3;
      if (!mesh.convex() && attached) {
        Debug::LogError("MeshCollider '" + c.name() +
                        "': a non-convex mesh under a Rigidbody is used as its convex hull");
      }
      if (triangles) {
        s.meshVertices.reserve(v.size());
        for (glm::vec3 p : v) s.meshVertices.push_back(ToBt(p * c.transform().lossyScale()));
        // An incomplete triangle at the end is dropped: 7 indices give 2 triangles. Indices past
        // the last vertex are clamped to it, so Bullet cannot read beyond the array.
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
          for (int k = 0; k < 3; ++k)
            s.meshIndices.push_back(int(std::min<size_t>(idx[i + size_t(k)], v.size() - 1)));
        // Bullet keeps these pointers and copies nothing, so both vectors must not grow or shrink
        // while the shape exists. The stride is that of btVector3, whose fourth component is
        // skipped.
        s.meshData = std::make_unique<btTriangleIndexVertexArray>(
            int(s.meshIndices.size() / 3), s.meshIndices.data(), int(3 * sizeof(int)),
            int(s.meshVertices.size()), reinterpret_cast<btScalar*>(s.meshVertices.data()),
            int(sizeof(btVector3)));
        s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshData.get(), true);
      } else {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds calculation, which then runs once after the last point
        // instead of once per point.
        for (glm::vec3 p : v) hull->addPoint(ToBt(p * c.transform().lossyScale()), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        s.shape = std::move(hull);
      }
      break;
    }
  }
  // The address stays valid because states are held by unique_ptr and do not move when the
  // colliders vector grows.
  s.shape->setUserPointer(&s);
  s.shapeDirty = false;
}

// Stores the collider's pose in the frame of the body's object, together with a signature of the
// transforms between the two. With the body at x = 5 and the collider at x = 7, both unrotated,
// local is x = 2.
void PhysicsWorldImpl::ComputeLocal(ColliderState& s) {
  if (!s.body) return;
  const Transform& bodyT = s.body->rb->transform();
  s.local = PoseOf(bodyT).inverse() * ColliderPose(*s.collider);
  s.localSignature = ChainSignature(&s.collider->transform(), &bodyT);
}

// Gives a static collider or a trigger its own Bullet object and puts it in the world. The shape
// must already be built. The record is reset first, so a pending refresh mark is dropped along
// with it; the new proxy is filtered afresh anyway.
void PhysicsWorldImpl::AddOwnObject(ColliderState& s) {
  s.own = std::make_unique<btCollisionObject>();
  btCollisionObject* o = s.own.get();
  o->setCollisionShape(s.shape.get());
  o->setFriction(s.collider->friction());
  o->setRestitution(s.collider->bounciness());
  ObjectRecord& r = s.ownRecord;
  r = ObjectRecord{};
  r.kind = s.trigger ? RecordKind::Trigger : RecordKind::Static;
  r.object = o;
  r.body = s.body;
  r.collider = &s;
  UpdateRecordMasks(r);
  int flags = 0;
  // Contacts are still detected and appear as manifolds, which ReadTouchingPairs needs, but the
  // solver pushes nothing apart.
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (s.body) {
    // A trigger that follows a body: moved by us before and after each step.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o->setWorldTransform(s.body->ObjectPose() * s.local);
    o->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o->setWorldTransform(ColliderPose(*s.collider));
    // Static triggers stay active so that a body sleeping inside one keeps being seen there;
    // static solids sleep, so resting bodies cost nothing against them.
    o->forceActivationState(s.trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
    r.signature = ChainSignature(&s.collider->transform());
  }
  o->setCollisionFlags(flags);
  o->setUserPointer(&r);
  // The user pointer and masks must be set by now, since adding the object can call OverlapFilter
  // at once. The group and mask passed here do not decide pairs; the filter does.
  world.addCollisionObject(o, int(r.layerBits), -1);
  r.inWorld = true;
  aabbsDirty = true;
}

// Bullet holds a raw pointer to the object, so it has to leave the world before it is freed. Does
// nothing for a collider without its own object.
void PhysicsWorldImpl::RemoveOwnObject(ColliderState& s) {
  if (!s.own) return;
  if (s.ownRecord.inWorld) world.removeCollisionObject(s.own.get());
  s.ownRecord.inWorld = false;
  s.own.reset();
}

// Gives the collider its place: on body b, or standing alone when b is null. Triggers and static
// colliders enter the world at once, whereas a solid on a body just marks the body for the next
// flush.
void PhysicsWorldImpl::Attach(ColliderState& s, BodyState* b) {
  s.body = b;
  s.childIndex = -1;
  if (b) {
    ComputeLocal(s);
    if (s.trigger) {
      b->triggers.push_back(&s);
      AddOwnObject(s);
    } else {
      // Solids stay sorted by id, so the child order of the compound, and the collider whose
      // friction the body takes, do not depend on the order of attaching.
      auto at =
          std::lower_bound(b->solids.begin(), b->solids.end(), &s,
                           [](const ColliderState* x, const ColliderState* y) { return x->id < y->id; });
      b->solids.insert(at, &s);
      b->dirty = true;
      structureDirty = true;
    }
  } else {
    AddOwnObject(s);
  }
}

// Undoes Attach but keeps the state, so the collider can be attached elsewhere. A body losing a
// solid still uses its old shape until the next flush rebuilds it, so the shape must outlive this
// call.
void PhysicsWorldImpl::Detach(ColliderState& s) {
  if (BodyState* b = s.body) {
    if (s.trigger) {
      b->triggers.erase(std::remove(b->triggers.begin(), b->triggers.end(), &s), b->triggers.end());
    } else {
      b->solids.erase(std::remove(b->solids.begin(), b->solids.end(), &s), b->solids.end());
      b->dirty = true;
      structureDirty = true;
    }
  }
  RemoveOwnObject(s);
  s.body = nullptr;
  s.childIndex = -1;
}

void PhysicsWorldImpl::AddCollider(Collider& c) {
  if (c._state) return;
  // The id stays with the component when it is removed and added again, so its entries in the
  // ignore list still match.
  if (!c._id) c._id = nextColliderId++;
  auto state = std::make_unique<ColliderState>();
  ColliderState& s = *state;
  s.collider = &c;
  s.world = this;
  s.id = c._id;
  s.layer = ClampLayer(c.gameObject().layer());
  s.trigger = c.isTrigger();
  c._state = &s;
  colliders.push_back(std::move(state));
  RebuildShape(s);
  Attach(s, FindBodyFor(c));
}

// Forgets the pairs of a collider that is leaving, since they hold raw pointers to its state. With
// notify, the trigger pairs first queue an exit; contact pairs go silently because contacts have
// no end event.
void PhysicsWorldImpl::RemovePairsOf(ColliderState& s, bool notify) {
  auto involves = [&](const PairKey& k) { return k.a == &s || k.b == &s; };
  if (notify) {
    for (const PairKey& k : triggerPairs) {
      if (!involves(k)) continue;
      PhysicsEvent e;
      e.type = EventType::Exit;
      e.a = Handle<Collider>(k.a->collider);
      e.b = Handle<Collider>(k.b->collider);
      e.bodyA = Handle<Rigidbody>(k.a->body ? k.a->body->rb : nullptr);
      e.bodyB = Handle<Rigidbody>(k.b->body ? k.b->body->rb : nullptr);
      // By the time this event is delivered the collider has lost its state; the mark makes
      // Deliver send it all the same.
      e.removal = true;
      events.push_back(e);
    }
  }
  triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), involves), triggerPairs.end());
  contactPairs.erase(std::remove_if(contactPairs.begin(), contactPairs.end(), involves), contactPairs.end());
}

void PhysicsWorldImpl::RemoveCollider(Collider& c, bool notify) {
  ColliderState* s = c._state;
  if (!s) return;
  // Must come before Detach, because the exit events read the body from the collider's state.
  RemovePairsOf(*s, notify);
  Detach(*s);
  c._state = nullptr;
  for (size_t i = 0; i < colliders.size(); ++i) {
    if (colliders[i].get() == s) {
      // Kept until the next flush: a body's compound may still point at its shape.
      retired.push_back(std::move(colliders[i]));
      colliders.erase(colliders.begin() + long(i));
      break;
    }
  }
  // Runs last, so callbacks already see the world without this collider.
  if (notify) Dispatch();
}

void PhysicsWorldImpl::ForgetCollider(Collider& c) {
  if (!c._ignoreCount || !c._id) return;
  for (auto it = ignored.begin(); it != ignored.end();) {
    // The high half of the key is the lower id and the cast keeps the low half. For key 3 << 32 |
    // 7 and a collider with id 7, the other one is 3.
    uint32_t lo = uint32_t(*it >> 32), hi = uint32_t(*it);
    if (lo != c._id && hi != c._id) {
      ++it;
      continue;
    }
    uint32_t other = lo == c._id ? hi : lo;
    for (auto& s : colliders) {
      if (s->id != other) continue;
      --s->collider->_ignoreCount;
      // The other collider's record still counts the entry being dropped, so its masks are
      // recomputed and its proxy is marked, letting pairs that were blocked form again.
      UpdateRecordMasks(s->record());
      MarkRefresh(s->record());
    }
    it = ignored.erase(it);
  }
  c._ignoreCount = 0;
}

// Creates the Bullet body with an empty shape and without adding it to the world. The state starts
// out dirty, so RebuildBody gives it its shape and adds it at the next flush.
void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
  if (rb._state) return;
  auto state = std::make_unique<BodyState>();
  BodyState& b = *state;
  b.rb = &rb;
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &b.empty);
  b.body = std::make_unique<btRigidBody>(info);
  const btTransform pose = PoseOf(rb.transform());
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  // The velocities are those stored while the component had no body; RemoveBody saves them there,
  // so removing and adding again keeps the motion.
  b.body->setLinearVelocity(ToBt(rb._pendingVelocity));
  b.body->setAngularVelocity(ToBt(rb._pendingAngularVelocity));
  b.body->setSleepingThresholds(0.1f, 0.1f);
  b.record.kind = RecordKind::Body;
  b.record.object = b.body.get();
  b.record.body = &b;
  b.record.signature = ChainSignature(&rb.transform());
  b.body->setUserPointer(&b.record);
  rb._state = &b;
  bodies.push_back(std::move(state));
  structureDirty = true;
  // Colliders already in the world below this object now move with it.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
    ColliderState* s = c->_state;
    // A collider below a nested Rigidbody belongs to that nearer body and is left alone, as is one
    // without state.
    if (!s || s->body == &b || FindBodyFor(*c) != &b) continue;
    Detach(*s);
    Attach(*s, &b);
  }
}

void PhysicsWorldImpl::RemoveJointsOf(BodyState& b) {
  for (size_t i = 0; i < joints.size();) {
    if (joints[i]->a == &b || joints[i]->b == &b) {
      // Bullet's constraint refers to both bodies, so it leaves the world before it is freed. The
      // index stays put after an erase because the next joint has moved into its place.
      world.removeConstraint(joints[i]->constraint.get());
      joints.erase(joints.begin() + long(i));
    } else {
      ++i;
    }
  }
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb, bool rehome) {
  BodyState* b = rb._state;
  if (!b) return;
  RemoveJointsOf(*b);
  if (b->record.inWorld) world.removeRigidBody(b->body.get());
  b->record.inWorld = false;
  rb._pendingVelocity = ToGlm(b->body->getLinearVelocity());
  rb._pendingAngularVelocity = ToGlm(b->body->getAngularVelocity());
  // Cleared before the colliders are attached again; otherwise FindBodyFor would return the body
  // being removed.
  rb._state = nullptr;
  // A copy is needed because Detach erases from the very lists being walked.
  std::vector<ColliderState*> moving = b->solids;
  moving.insert(moving.end(), b->triggers.begin(), b->triggers.end());
  for (ColliderState* s : moving) Detach(*s);
  for (ColliderState* s : moving) Attach(*s, rehome ? FindBodyFor(*s->collider) : nullptr);
  for (size_t i = 0; i < bodies.size(); ++i) {
    if (bodies[i].get() == b) {
      bodies.erase(bodies.begin() + long(i));
      break;
    }
  }
}

// Pushes the component's settings into the Bullet body. It can be repeated at any time, and must
// be after a shape change (inertia), after a new step length (damping) and after adding the body
// to the world, which overwrites its gravity.
void PhysicsWorldImpl::ApplyBodySettings(BodyState& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody* body = b.body.get();
  if (rb._isKinematic) {
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Bullet takes mass 0 to mean immovable, so a dynamic body gets at least a tiny mass.
    const float mass = std::max(rb._mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = body->getCollisionShape();
    // The empty shape offers no usable inertia, so that of a solid ball is used: 2/5 · m · r² with
    // r = 0.5 is 0.1 · m.
    if (shape == &b.empty)
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 0.5 m ball
    else
      shape->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Undoes just the state that the kinematic branch sets; a dynamic body that was asleep stays
    // asleep.
    if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
  }
  body->updateInertiaTensor();
  // Drag divides the velocity by (1 + drag·dt) per step; Bullet damps by (1 − d)^dt.
  auto damping = [&](float drag) {
    // Worked through for drag 1 and a 0.02 s step: 1 / 1.02 is 0.9804, to the power of 50 it is
    // about 0.372, so d is about 0.628. Bullet then applies 0.372^0.02 = 0.9804 per step, the
    // factor wanted.
    if (drag <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * stepDt), 1.0f / stepDt), 0.0f, 1.0f);
  };
  body->setDamping(damping(rb._drag), damping(rb._angularDrag));
  const uint32_t k = rb._constraints;
  // A factor of 0 cancels impulses along that world axis, so neither forces nor contacts speed the
  // body up there.
  body->setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
                                  k & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
                                  k & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f));
  body->setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f,
                                   k & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
                                   k & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f));
  // The flag keeps Bullet from putting the world's gravity on the body when it is added or when
  // world gravity changes.
  if (rb._useGravity) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(gravity));
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  if (rb._detection == CollisionDetectionMode::Continuous) {
    // Bullet sweeps the body only when it moves farther than the threshold in one step. With
    // ccdRadius 0.5 that is 0.25, sweeping a sphere of 0.4, which fits inside the shape. A
    // threshold of 0 turns the sweep off.
    body->setCcdMotionThreshold(b.ccdRadius * 0.5f);
    body->setCcdSweptSphereRadius(b.ccdRadius * 0.8f);
  } else {
    body->setCcdMotionThreshold(0.0f);
  }
}

void PhysicsWorldImpl::SetKinematic(BodyState& b) {
  btRigidBody* body = b.body.get();
  const bool wasIn = b.record.inWorld;
  // Leaving the world drops the body's broadphase pairs, so adding it back lets CanPair, which
  // looks at the kinematic flag, judge them again.
  if (wasIn) world.removeRigidBody(body);
  b.record.inWorld = false;
  ApplyBodySettings(b);
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  // Bullet derives a kinematic body's velocity from its last two poses; making them equal leaves
  // it at rest.
  body->setInterpolationWorldTransform(body->getWorldTransform());
  if (wasIn && !b.dirty) {
    world.addRigidBody(body, int(b.record.layerBits), -1);
    b.record.inWorld = true;
    ApplyBodySettings(b);  // adding resets the gravity
    body->activate(true);
  } else {
    // A body that was not in the world, or whose shape is out of date, is left to RebuildBody,
    // which adds it with the new settings.
    b.dirty = true;
    structureDirty = true;
  }
  for (ColliderState* t : b.triggers) MarkRefresh(t->ownRecord);
  aabbsDirty = true;
}

void PhysicsWorldImpl::RebuildBody(BodyState& b) {
  btRigidBody* body = b.body.get();
  if (b.record.inWorld) world.removeRigidBody(body);
  b.record.inWorld = false;
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &b.empty;
  // Read before the offset changes, because ObjectPose goes through the old offsetInverse. The
  // body is then placed again with the new offset, so the object does not jump when its set of
  // colliders changes.
  const btTransform objectPose = b.ObjectPose();
  for (ColliderState* s : b.solids) ComputeLocal(*s);
  b.offset = btTransform::getIdentity();
  if (b.solids.size() == 1) {
    // One collider: its own shape, the body centred on it (cheaper than a compound of one).
    shape = b.solids[0]->shape.get();
    b.solids[0]->childIndex = 0;
    // With a collider centred at (0, 1, 0) on an object at the origin, the Bullet body sits at (0,
    // 1, 0) and ObjectPose still gives the origin. Bullet uses the body's origin as its centre of
    // mass, so such a body turns about its collider's centre, and one with a compound about its
    // object's origin.
    b.offset = b.solids[0]->local;
  } else if (!b.solids.empty()) {
    compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
      compound->addChildShape(b.solids[i]->local, b.solids[i]->shape.get());
      b.solids[i]->childIndex = int(i);
    }
    shape = compound.get();
  }
  b.offsetInverse = b.offset.inverse();
  b.SetObjectPose(objectPose, true);
  body->setCollisionShape(shape);
  if (b.compound) {
    auto keep = std::make_unique<ColliderState>();
    keep->shape = std::move(b.compound);
    retired.push_back(std::move(keep));
  }
  b.compound = std::move(compound);
  if (!b.solids.empty()) {
    // A Bullet body has a single friction and bounciness, so the solid with the lowest id speaks
    // for the whole body.
    body->setFriction(b.solids[0]->collider->friction());
    body->setRestitution(b.solids[0]->collider->bounciness());
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    // The smallest half extent of the bounds gives a sweep sphere that fits the thinnest
    // direction.
    b.ccdRadius = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
  }
  // The masks must be current before the body is added, since the filter reads them for the first
  // pairs.
  UpdateRecordMasks(b.record);
  ApplyBodySettings(b);
  world.addRigidBody(body, int(b.record.layerBits), -1);
  b.record.inWorld = true;
  ApplyBodySettings(b);  // adding resets the gravity
  b.dirty = false;
  aabbsDirty = true;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorldImpl::RebuildDirtyStructure() {
  if (!structureDirty) return;
  structureDirty = false;
  // Colliders come before bodies: RebuildBody takes the shape pointers from the colliders, so new
  // shapes must exist by then. An own object is replaced as a whole because it points at the old
  // shape.
  for (auto& s : colliders) {
    if (!s->shapeDirty) continue;
    RebuildShape(*s);
    if (s->own) {
      RemoveOwnObject(*s);
      AddOwnObject(*s);
    }
    if (s->body && !s->trigger) s->body->dirty = true;
  }
  for (auto& b : bodies)
    if (b->dirty) RebuildBody(*b);
}

void PhysicsWorldImpl::Flush(bool beforeStep) {
  // Remembered here because RebuildDirtyStructure clears the flag, and a rebuild must be followed
  // by a pose pass even if no transform changed.
  const bool rebuilt = structureDirty;
  RebuildDirtyStructure();
  // Colliders read their layers again only after some object's layer changed (a collider added
  // since reads its own when it is added).
  if (GameObject::layerChangeCount() != syncedLayers) {
    syncedLayers = GameObject::layerChangeCount();
    for (auto& s : colliders) {
      int layer = ClampLayer(s->collider->gameObject().layer());
      if (layer == s->layer) continue;
      s->layer = layer;
      UpdateRecordMasks(s->record());
      MarkRefresh(s->record());
    }
  }
  // A step needs the pass in any case: requested moves and the velocity before the step are
  // handled there, and neither shows up in the transform counter.
  if (beforeStep || rebuilt || Transform::globalChangeCount() != syncedChanges) {
    SyncPoses();
    syncedChanges = Transform::globalChangeCount();
  }
  RebuildDirtyStructure();  // a scale may have changed while syncing
  if (refreshPending) {
    refreshPending = false;
    auto refresh = [&](ObjectRecord& r) {
      if (!r.refresh) return;
      r.refresh = false;
      UpdateRecordMasks(r);
      if (!r.inWorld) return;
      // Rebuilding the proxy drops the pair (and its contact algorithm) and lets the filter decide
      // afresh, so the change reaches pairs that were already touching.
      world.refreshBroadphaseProxy(r.object);
      if (r.kind == RecordKind::Body) r.object->activate(true);
    };
    for (auto& b : bodies) refresh(b->record);
    for (auto& s : colliders) refresh(s->ownRecord);
    aabbsDirty = true;
  }
  // The shapes can go now that the rebuilds above have replaced the compounds and objects that
  // used them.
  retired.clear();
}

void PhysicsWorldImpl::SyncPoses() {
  // Only marks the collider; the second RebuildDirtyStructure in Flush builds the new shape.
  auto checkScale = [&](ColliderState& s) {
    if (s.collider->transform().lossyScale() != s.builtScale) {
      s.shapeDirty = true;
      structureDirty = true;
    }
  };
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    btRigidBody* body = b.body.get();
    const Transform& t = b.rb->transform();
    const bool kinematic = b.rb->_isKinematic;
    // A requested move takes precedence over a changed Transform, and a part that was not
    // requested keeps the body's current value. The Transform itself is not touched here; the
    // moved mark makes WriteBack copy the pose to it after the step.
    if (b.hasMovePosition || b.hasMoveRotation) {
      btTransform tr = b.ObjectPose();
      if (b.hasMovePosition) tr.setOrigin(b.movePosition);
      if (b.hasMoveRotation) tr.setRotation(b.moveRotation);
      b.SetObjectPose(tr, !kinematic);
      body->activate(true);
      b.hasMovePosition = b.hasMoveRotation = false;
      b.moved = true;
      b.record.posed = posedPending = true;
    } else {
      const uint64_t sig = ChainSignature(&t);
      if (sig != b.record.signature) {
        b.record.signature = sig;
        // A kinematic body sweeps from its last pose (Bullet derives its velocity from the two);
        // a dynamic one is teleported.
        b.SetObjectPose(PoseOf(t), !kinematic);
        if (!kinematic)
          body->activate(true);
        else if (body->getActivationState() == ISLAND_SLEEPING)
          body->forceActivationState(DISABLE_DEACTIVATION);
        for (ColliderState* s : b.solids) checkScale(*s);
        b.record.posed = posedPending = true;
      }
    }
    for (ColliderState* s : b.solids) {
      // No transform lies between such a collider and its body, so its local pose cannot change
      // through the hierarchy.
      if (&s->collider->gameObject() == &b.rb->gameObject()) continue;
      if (ChainSignature(&s->collider->transform(), &t) == s->localSignature) continue;
      ComputeLocal(*s);
      checkScale(*s);
      // A compound can shift one child in place. A body that uses its single collider's shape
      // directly has that local pose as its offset, so it must be rebuilt.
      if (b.compound && s->childIndex >= 0) {
        b.compound->updateChildTransform(s->childIndex, s->local, true);
        b.record.posed = posedPending = true;
      } else {
        b.dirty = true;
        structureDirty = true;
      }
    }
    for (ColliderState* s : b.triggers) {
      if (&s->collider->gameObject() != &b.rb->gameObject() &&
          ChainSignature(&s->collider->transform(), &t) != s->localSignature) {
        ComputeLocal(*s);
        checkScale(*s);
      }
      PoseTrigger(*s, b.ObjectPose());
    }
    // Deliver computes relativeVelocity from this, because after the step the impact has already
    // changed the velocity.
    b.preStepVelocity = ToGlm(body->getLinearVelocity());
  }
  for (auto& sp : colliders) {
    ColliderState& s = *sp;
    // Colliders on a body were handled above; what remains is static colliders and free triggers.
    if (s.body || !s.own) continue;
    const uint64_t sig = ChainSignature(&s.collider->transform());
    if (sig == s.ownRecord.signature) continue;
    s.ownRecord.signature = sig;
    s.own->setWorldTransform(ColliderPose(*s.collider));
    // Static solids sleep, and Bullet's regular refresh skips sleeping objects, so their bounds
    // are updated right here.
    world.updateSingleAabb(s.own.get());
    checkScale(s);
  }
}

// A trigger that follows a body, put where the body's pose puts it; its bounds are refreshed before
// the next query only when that moved it.
void PhysicsWorldImpl::PoseTrigger(ColliderState& s, const btTransform& bodyPose) {
  const btTransform pose = bodyPose * s.local;
  // An exact comparison is enough, since an unmoved body yields the same product again.
  if (s.own->getWorldTransform() == pose) return;
  s.own->setWorldTransform(pose);
  s.ownRecord.posed = posedPending = true;
}

void PhysicsWorldImpl::WriteBack() {
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    btRigidBody* body = b.body.get();
    // A sleeping body has not moved, and a kinematic one follows its Transform, so neither is
    // written unless a requested move is waiting.
    if ((!b.rb->_isKinematic && body->isActive()) || b.moved) {
      const btTransform tr = b.ObjectPose();
      Transform& t = b.rb->transform();
      t.SetPositionAndRotation(ToGlm(tr.getOrigin()), ToGlm(tr.getRotation()));
      // Takes in the change just made; otherwise the next SyncPoses would take it for a move from
      // outside and teleport the body.
      b.record.signature = ChainSignature(&t);
      b.moved = false;
    }
    if (!b.triggers.empty()) {
      const btTransform pose = b.ObjectPose();
      for (ColliderState* s : b.triggers) PoseTrigger(*s, pose);
    }
  }
}

void PhysicsWorldImpl::CollectPairs() {
  ReadTouchingPairs();
  MergeSamePairs();
  EmitPairEvents();
}

// One entry per touching manifold: its collider pair (lower id first) and, for a solid pair, its
// contact points.
void PhysicsWorldImpl::ReadTouchingPairs() {
  // The contacts are cleared here and not after delivery, because ContactBegin events refer to
  // them by index until Deliver has read them.
  entries.clear();
  contacts.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    int first = -1;
    // Bullet keeps manifold points that are still slightly apart. A manifold with its points 1 cm
    // apart is skipped, one with a point at 4 mm counts as touching.
    for (int j = 0; j < n && first < 0; ++j)
      if (m->getContactPoint(j).getDistance() <= kTouch) first = j;
    if (first < 0) continue;
    auto* r0 = static_cast<ObjectRecord*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<ObjectRecord*>(m->getBody1()->getUserPointer());
    if (!r0 || !r1) continue;
    const btManifoldPoint& p0 = m->getContactPoint(first);
    ColliderState* c0 = ColliderOfRecord(*r0, p0.m_index0);
    ColliderState* c1 = ColliderOfRecord(*r1, p0.m_index1);
    if (!c0 || !c1) continue;
    PairKey k;
    k.trigger = c0->trigger || c1->trigger;
    if (!k.trigger) {
      const bool dyn0 = r0->kind == RecordKind::Body && !r0->body->rb->_isKinematic;
      const bool dyn1 = r1->kind == RecordKind::Body && !r1->body->rb->_isKinematic;
      if (!dyn0 && !dyn1) continue;
    }
    // With ids 9 and 4 the colliders trade places, so a is 4 and b is 9. The same two colliders
    // thus give the same key whichever way round Bullet lists them.
    const bool swap = c0->id > c1->id;
    k.a = swap ? c1 : c0;
    k.b = swap ? c0 : c1;
    k.lo = k.a->id;
    k.hi = k.b->id;
    if (!k.trigger) {
      ContactData cd;
      for (int j = first; j < n && cd.pointCount < Contact::kMaxPoints; ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        if (p.getDistance() > kTouch) continue;
        ContactPoint& out = cd.points[cd.pointCount++];
        // The two surfaces each have their own contact point; the middle between them looks the
        // same from both sides.
        out.point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        // normalWorldOnB points from body1 towards body0; "a" receives from the other towards itself.
        out.normal = ToGlm(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
        out.separation = p.getDistance();
      }
      k.contact = int(contacts.size());
      contacts.push_back(cd);
    }
    entries.push_back(k);
  }
}

// In pair order, one entry per collider pair (a compound body touching through several manifolds
// gathers their points).
void PhysicsWorldImpl::MergeSamePairs() {
  // The order is triggers first, then lower id, then higher id. It puts equal pairs next to each
  // other and is what the merges in EmitPairEvents depend on.
  std::sort(entries.begin(), entries.end());
  scratchPairs.clear();
  for (const PairKey& e : entries) {
    if (!scratchPairs.empty() && scratchPairs.back().SameAs(e)) {
      // Trigger pairs have no contact data (index -1), so a repeated one is simply dropped. Points
      // beyond kMaxPoints are left out.
      if (e.contact >= 0) {
        ContactData& into = contacts[size_t(scratchPairs.back().contact)];
        const ContactData& from = contacts[size_t(e.contact)];
        for (int j = 0; j < from.pointCount && into.pointCount < Contact::kMaxPoints; ++j)
          into.points[into.pointCount++] = from.points[j];
      }
      continue;
    }
    scratchPairs.push_back(e);
  }
}

// Trigger enters, stays and exits, and contact begins, against the pairs of the last step.
void PhysicsWorldImpl::EmitPairEvents() {
  const auto split = std::partition_point(scratchPairs.begin(), scratchPairs.end(),
                                          [](const PairKey& k) { return k.trigger; });
  auto event = [&](EventType type, const PairKey& k) {
    PhysicsEvent e;
    e.type = type;
    e.a = Handle<Collider>(k.a->collider);
    e.b = Handle<Collider>(k.b->collider);
    e.bodyA = Handle<Rigidbody>(k.a->body ? k.a->body->rb : nullptr);
    e.bodyB = Handle<Rigidbody>(k.b->body ? k.b->body->rb : nullptr);
    e.contact = k.contact;
    events.push_back(e);
  };
  auto less = [](const PairKey& x, const PairKey& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
  // Triggers: exits, stays and enters in pair order.
  {
    auto o = triggerPairs.begin();
    auto n = scratchPairs.begin();
    // Walks two sorted lists side by side. With old pairs (1,2), (3,4) and new pairs (1,2), (2,5)
    // it emits Stay for (1,2), Enter for (2,5), then Exit for (3,4).
    while (o != triggerPairs.end() || n != split) {
      if (n == split || (o != triggerPairs.end() && less(*o, *n))) {
        event(EventType::Exit, *o++);
      } else if (o == triggerPairs.end() || less(*n, *o)) {
        event(EventType::Enter, *n++);
      } else {
        event(EventType::Stay, *n++);
        ++o;
      }
    }
  }
  // Contacts: begins only.
  {
    auto o = contactPairs.begin();
    // A pair present in both lists gives no event, and neither does one that ended. Two colliders
    // that part and touch again in a later step begin anew.
    for (auto n = split; n != scratchPairs.end(); ++n) {
      while (o != contactPairs.end() && less(*o, *n)) ++o;
      if (o == contactPairs.end() || less(*n, *o)) event(EventType::ContactBegin, *n);
    }
  }
  // Stored before Dispatch runs, so a callback that removes a collider also clears it from these
  // lists through RemovePairsOf.
  triggerPairs.assign(scratchPairs.begin(), split);
  contactPairs.assign(split, scratchPairs.end());
}

namespace {

// Calls f on the active components of an object. The count is read again each round, so a callback
// may change the component list, and a standard exception from one component is logged without
// keeping the others from their call.
template <class F>
void CallOn(GameObject& o, F&& f) {
  for (int i = 0; i < o.componentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    if (!c->isActiveAndEnabled()) continue;
    try {
      f(*c);
    } catch (const std::exception& e) {
      Engine::LogException(e);
    }
  }
}

}  // namespace

// Tells both sides of a pair about one event, a first and then b. The handles are resolved anew
// for each side, because the callbacks of the first may have destroyed something; a missing
// collider ends the delivery.
void PhysicsWorldImpl::Deliver(const PhysicsEvent& e) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? e.a.get() : e.b.get();
    Collider* other = side == 0 ? e.b.get() : e.a.get();
    if (!self || !other) return;
    // A pair that left the world before its event came up is dropped; once the first side has
    // heard an event, the second hears it too, so both sides see matching enters and exits.
    if (side == 0 && !e.removal && (!self->_state || !other->_state)) return;
    Rigidbody* selfBody = side == 0 ? e.bodyA.get() : e.bodyB.get();
    Rigidbody* otherBody = side == 0 ? e.bodyB.get() : e.bodyA.get();
    Contact contact;
    if (e.type == EventType::ContactBegin) {
      const ContactData& cd = contacts[size_t(e.contact)];
      contact.thisCollider = self;
      contact.collider = other;
      contact.rigidbody = otherBody;
      contact.pointCount = cd.pointCount;
      for (int j = 0; j < cd.pointCount; ++j) {
        contact.points[j] = cd.points[j];
        // The stored normals point towards a, so they are turned round for b.
        if (side == 1) contact.points[j].normal = -contact.points[j].normal;
      }
      contact.normal = contact.points[0].normal;
      // Static and kinematic bodies count as standing still here.
      auto vel = [](Rigidbody* rb) {
        return rb && rb->_state && !rb->isKinematic() ? rb->_state->preStepVelocity : glm::vec3(0.0f);
      };
      contact.relativeVelocity = vel(selfBody) - vel(otherBody);
    }
    auto call = [&](Component& c) {
      switch (e.type) {
        case EventType::Enter:
          c.OnTriggerEnter(*other);
          break;
        case EventType::Stay:
          c.OnTriggerStay(*other);
          break;
        case EventType::Exit:
          c.OnTriggerExit(*other);
          break;
        case EventType::ContactBegin:
          c.OnContactBegin(contact);
          break;
      }
    };
    GameObject& o = self->gameObject();
    CallOn(o, call);
    // The body's object hears the event as well, unless it is the collider's own object, which
    // would otherwise be called twice.
    if (selfBody && &selfBody->gameObject() != &o) CallOn(selfBody->gameObject(), call);
  }
}

void PhysicsWorldImpl::Dispatch() {
  if (dispatching) return;  // the running dispatch picks the new events up
  dispatching = true;
  // Callbacks may queue more events, which can reallocate the vector. The loop therefore goes by
  // index, rereads the size and works on a copy.
  for (size_t i = 0; i < events.size(); ++i) {
    const PhysicsEvent e = events[i];
    Deliver(e);
  }
  events.clear();
  dispatching = false;
}

void PhysicsWorldImpl::Step(float dt) {
  if (dt <= 0.0f) return;
  // The damping values depend on the step length, so a new length means converting the drag of all
  // bodies again.
  if (std::fabs(dt - stepDt) > 1e-7f) {
    stepDt = dt;
    for (auto& b : bodies) ApplyBodySettings(*b);
  }
  Flush(true);
  // With zero substeps allowed, Bullet performs exactly one step of length dt and does not split
  // or accumulate time.
  world.stepSimulation(dt, 0, dt);
  // The step refreshed the bounds of every active object as posed before it; what it or the write
  // back moves is refreshed before the next query.
  ClearPosed();
  aabbsDirty = false;
  stepped = true;
  // Comes before the events, so callbacks find the Transforms already at their new poses.
  WriteBack();
  CollectPairs();
  Dispatch();
}

void PhysicsWorldImpl::ClearPosed() {
  // The flag spares the walk over all objects when no record was marked.
  if (!posedPending) return;
  posedPending = false;
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (auto* r = static_cast<ObjectRecord*>(objects[i]->getUserPointer())) r->posed = false;
}

void PhysicsWorldImpl::EnsureQueryAabbs() {
  // Queries read the broadphase bounds and object poses directly, so pending changes have to reach
  // Bullet first.
  Flush();
  if (aabbsDirty) {
    world.updateAabbs();
  } else if (stepped || posedPending) {
    // Only the bounds that can have changed since the last refresh: the dynamic bodies' after a
    // step, and the static and kinematic objects' that were posed since. The others would be set
    // to what they are. Bullet's own order and activity test are kept, so the broadphase sees the
    // same changes in the same order as with a refresh of every active object.
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      if (!o->isActive()) continue;
      const auto* r = static_cast<const ObjectRecord*>(o->getUserPointer());
      if (o->isStaticOrKinematicObject() ? r && r->posed : stepped) world.updateSingleAabb(o);
    }
  } else {
    return;  // nothing moved since the last refresh
  }
  ClearPosed();
  aabbsDirty = false;
  stepped = false;
}

uint32_t PhysicsWorldImpl::AddConeTwistJoint(Rigidbody& parent, Rigidbody& child, glm::vec3 pivot,
                                             glm::quat frame, float swingDegrees, float twistDegrees) {
  // Brings the bodies to their current poses and offsets first, since both joint frames are
  // measured from them.
  Flush();
  BodyState* a = parent._state;
  BodyState* b = child._state;
  // Ids start at 1, so 0 tells the caller that no joint was made.
  if (!a || !b || a == b) return 0;
  const btTransform joint(ToBt(frame), ToBt(pivot));
  // The frames are relative to the Bullet body, not the object: the two differ by the offset when
  // the body has a single collider.
  const btTransform fa = a->body->getWorldTransform().inverse() * joint;
  const btTransform fb = b->body->getWorldTransform().inverse() * joint;
  auto c = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, fa, fb);
  c->setLimit(glm::radians(swingDegrees), glm::radians(swingDegrees), glm::radians(twistDegrees), 0.9f, 0.3f,
              1.0f);
  // The second argument stops the two linked bodies from colliding with each other.
  world.addConstraint(c.get(), true);
  auto j = std::make_unique<JointState>();
  j->id = nextJointId++;
  j->constraint = std::move(c);
  j->a = a;
  j->b = b;
  const uint32_t id = j->id;
  joints.push_back(std::move(j));
  return id;
}

// An unknown id, such as that of a joint already removed with its body, does nothing.
void PhysicsWorldImpl::RemoveJoint(uint32_t id) {
  for (size_t i = 0; i < joints.size(); ++i) {
    if (joints[i]->id != id) continue;
    world.removeConstraint(joints[i]->constraint.get());
    joints.erase(joints.begin() + long(i));
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

bool WantTriggers(QueryTriggerInteraction t, bool global) {
  return t == QueryTriggerInteraction::UseGlobal ? global : t == QueryTriggerInteraction::Collide;
}

// Fills w.hits with the colliders that pass mask, trigger choice and test. The bounds must be
// fresh, so callers run EnsureQueryAabbs first. It walks both trees of the broadphase with a
// reused stack instead of recursion. An object has one leaf in one of the trees, so a collider is
// not reported twice.
template <class Test>
void CollectOverlaps(PhysicsWorldImpl& w, const btVector3& mn, const btVector3& mx, uint32_t mask,
                     bool triggers, Test&& test) {
  w.hits.clear();
  const btDbvtVolume volume = btDbvtVolume::FromMM(mn, mx);
  auto visit = [&](ColliderState& s) {
    if (!(mask & (1u << s.layer))) return;
    if (s.trigger && !triggers) return;
    if (test(*s.shape, s.WorldTransform())) w.hits.push_back(&s);
  };
  for (const btDbvt& tree : w.broadphase.m_sets) {
    if (!tree.m_root) continue;
    w.stack.clear();
    w.stack.push_back(tree.m_root);
    while (!w.stack.empty()) {
      const btDbvtNode* node = w.stack.back();
      w.stack.pop_back();
      if (!Intersect(node->volume, volume)) continue;
      if (node->isinternal()) {
        w.stack.push_back(node->childs[0]);
        w.stack.push_back(node->childs[1]);
        continue;
      }
      auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      auto* r = static_cast<ObjectRecord*>(object->getUserPointer());
      if (!r) continue;
      if (r->kind == RecordKind::Body) {
        // The leaf's bounds cover the whole body, so its solids are tested one by one, each with
        // its own layer.
        for (ColliderState* s : r->body->solids) visit(*s);
      } else {
        visit(*r->collider);
      }
    }
  }
  // The order of the walk depends on how the trees grew; sorting by id makes results repeatable.
  std::sort(w.hits.begin(), w.hits.end(),
            [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
}

// Returns the number written, not the number found: 5 hits with room for 3 give 3, and an empty
// span gives 0.
int CopyHits(const std::vector<ColliderState*>& hits, std::span<Collider*> out) {
  const size_t n = std::min(hits.size(), out.size());
  for (size_t i = 0; i < n; ++i) out[i] = hits[i]->collider;
  return int(n);
}

// Collects ray hits in one of two modes: the closest one, or with all set, the whole list.
// needsCollision rejects objects by their merged layers, and addSingleResult then checks the layer
// of the very collider that was hit.
struct RayCallback : btCollisionWorld::RayResultCallback {
  uint32_t mask = 0;
  bool triggers = false;
  bool all = false;
  std::vector<RaycastHit>* out = nullptr;
  btVector3 from, to;
  float length = 0;
  RaycastHit best;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* r = static_cast<ObjectRecord*>(object->getUserPointer());
    if (!r || !(r->layerBits & mask)) return false;
    return triggers || r->kind != RecordKind::Trigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    auto* r = static_cast<ObjectRecord*>(result.m_collisionObject->getUserPointer());
    // For a compound, Bullet reports the child's index in the triangle field. For a static mesh
    // the value is a real triangle, and ColliderOfRecord does not look at it.
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* s = r ? ColliderOfRecord(*r, child) : nullptr;
    // Returning the unchanged fraction leaves the ray at its present length, so a rejected
    // collider does not hide those behind it.
    if (!s || !(mask & (1u << s->layer)) || (s->trigger && !triggers)) return m_closestHitFraction;
    if (!all && result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    RaycastHit hit;
    hit.collider = s->collider;
    hit.rigidbody = s->body ? s->body->rb : nullptr;
    hit.point = ToGlm(from.lerp(to, result.m_hitFraction));
    btVector3 n = normalInWorldSpace
                      ? result.m_hitNormalLocal
                      : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit.normal = ToGlm(n.normalized());
    hit.distance = result.m_hitFraction * length;
    // Bullet's hasHit() looks at this member, so it has to be set for Raycast to see a hit.
    m_collisionObject = result.m_collisionObject;
    if (all) {
      out->push_back(hit);
      return m_closestHitFraction;  // keep looking along the whole ray
    }
    best = hit;
    // Shortens the ray to this hit, so anything farther away is skipped from here on.
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<PhysicsWorldImpl>(*this)) {
  // Without a current engine there is no project file to look for, and all layers keep colliding.
  if (!Engine::HasCurrent()) return;
  const std::string path = Engine::Get().AssetPath("layers.json");
  try {
    _impl->projectMatrix = LayerCollisionMatrix::LoadProjectFile(path);
  } catch (const std::exception& e) {
    // The world still runs, with every layer colliding, and the log says why.
    Debug::LogError(std::string("the layer collision matrix is not used: ") + e.what());
  }
  _impl->matrix = _impl->projectMatrix.rows;
}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
  return Engine::Get().GetOrAddSystem<PhysicsWorld>();
}

// Unlike Get, this does not create the world; it returns null when there is no engine or no world
// yet.
PhysicsWorld* PhysicsWorld::TryGet() {
  return Engine::HasCurrent() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Step(float dt) {
  _impl->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
  _impl->Flush();
}

glm::vec3 PhysicsWorld::gravity() const {
  return _impl->gravity;
}

void PhysicsWorld::SetGravity(glm::vec3 g) {
  _impl->gravity = g;
  _impl->world.setGravity(ToBt(g));
  // Bullet passes new world gravity on to awake bodies only, so it is set on each body here.
  // Waking them makes resting bodies respond to the new direction.
  for (auto& b : _impl->bodies) {
    if (b->rb->_useGravity) b->body->setGravity(ToBt(g));
    b->body->activate(true);
  }
}

bool PhysicsWorld::queriesHitTriggers() const {
  return _impl->queriesHitTriggers;
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
  _impl->queriesHitTriggers = hit;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("IgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
                    std::to_string(b) + "): layers are 0 to 31");
    return;
  }
  // Works on a copy and hands it to SetLayerCollisionMatrix, which finds out what really changed
  // and refreshes just the objects concerned.
  LayerCollisionMatrix m = layerCollisionMatrix();
  m.SetIgnore(a, b, ignore);
  SetLayerCollisionMatrix(m);
}

LayerCollisionMatrix PhysicsWorld::layerCollisionMatrix() const {
  LayerCollisionMatrix m;
  m.rows = _impl->matrix;
  return m;
}

void PhysicsWorld::SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix) {
  auto& rows = _impl->matrix;
  uint32_t touched = 0;  // layers whose row changes
  // Changing whether layers 2 and 5 collide alters rows 2 and 5, so touched is 0b100100. Objects
  // without a collider on those layers keep their pairs and need no refresh.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] != matrix.rows[i]) touched |= 1u << i;
  if (!touched) return;
  rows = matrix.rows;
  auto update = [&](ObjectRecord& r) {
    _impl->UpdateRecordMasks(r);
    if (r.layerBits & touched) _impl->MarkRefresh(r);
  };
  for (auto& body : _impl->bodies) update(body->record);
  for (auto& s : _impl->colliders) update(s->ownRecord);
}

void PhysicsWorld::ResetLayerCollisionMatrix() {
  SetLayerCollisionMatrix(_impl->projectMatrix);
}
const LayerCollisionMatrix& PhysicsWorld::projectLayerCollisionMatrix() const {
  return _impl->projectMatrix;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Layers out of range count as not ignored, in keeping with IgnoreLayerCollision, which refuses
  // them.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !((_impl->matrix[size_t(a)] >> b) & 1u);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  PhysicsWorldImpl& w = *_impl;
  // Ids are given out even to colliders not yet in the world, so a pair can be ignored beforehand;
  // AddCollider keeps an id it finds.
  if (!a._id) a._id = w.nextColliderId++;
  if (!b._id) b._id = w.nextColliderId++;
  const uint64_t key = PairId(a._id, b._id);
  if (ignore) {
    // A repeated request changes nothing. The counters must rise and fall with the entries,
    // because CanCollide and CanPair skip the lookup when one is 0.
    if (!w.ignored.insert(key).second) return;
    ++a._ignoreCount;
    ++b._ignoreCount;
  } else {
    if (!w.ignored.erase(key)) return;
    --a._ignoreCount;
    --b._ignoreCount;
  }
  for (Collider* c : {&a, &b}) {
    if (!c->_state) continue;
    ObjectRecord& r = c->_state->record();
    w.UpdateRecordMasks(r);
    // The refresh takes effect at the next flush and also reaches pairs that are touching already.
    w.MarkRefresh(r);
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  if (!a._id || !b._id) return false;
  return _impl->ignored.count(PairId(a._id, b._id)) != 0;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // The empty span makes the call write nothing out, but the full result stays in hits, from which
  // the vector is built. The next overlap query overwrites that list.
  OverlapSphereNonAlloc(center, radius, {}, layerMask, triggers);
  out.reserve(_impl->hits.size());
  for (ColliderState* s : _impl->hits) out.push_back(s->collider);
  return out;
}

int PhysicsWorld::OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results,
                                        uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorldImpl& w = *_impl;
  w.EnsureQueryAabbs();
  const btVector3 c = ToBt(center);
  const btVector3 r(radius, radius, radius);
  // The cube around the sphere picks the candidates; SphereOverlap then rejects those that merely
  // reach into its corners.
  CollectOverlaps(w, c - r, c + r, layerMask, WantTriggers(triggers, w.queriesHitTriggers),
                  [&](const btCollisionShape& shape, const btTransform& pose) {
                    return SphereOverlap(c, radius, &shape, pose);
                  });
  return CopyHits(w.hits, results);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  OverlapBoxNonAlloc(center, halfExtents, rotation, {}, layerMask, triggers);
  out.reserve(_impl->hits.size());
  for (ColliderState* s : _impl->hits) out.push_back(s->collider);
  return out;
}

int PhysicsWorld::OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                     std::span<Collider*> results, uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
  PhysicsWorldImpl& w = *_impl;
  w.EnsureQueryAabbs();
  const glm::vec3 half = glm::max(halfExtents, glm::vec3(1e-4f));
  btBoxShape box(ToBt(half));
  // The same margin rule as in RebuildShape, so a query box behaves like a collider of that size.
  // The box lives on the stack and is not added to the world.
  box.setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  const btTransform pose(ToBt(rotation), ToBt(center));
  btVector3 mn, mx;
  box.getAabb(pose, mn, mx);
  CollectOverlaps(w, mn, mx, layerMask, WantTriggers(triggers, w.queriesHitTriggers),
                  [&](const btCollisionShape& shape, const btTransform& shapePose) {
                    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                      // Sphere against box, in the query box's frame.
                      float rs = static_cast<const btSphereShape&>(shape).getRadius();
                      btVector3 local = pose.invXform(shapePose.getOrigin());
                      btVector3 q(std::clamp(local.x(), -half.x, half.x),
                                  std::clamp(local.y(), -half.y, half.y),
                                  std::clamp(local.z(), -half.z, half.z));
                      return (local - q).length2() <= rs * rs;
                    }
                    return ShapeOverlap(&box, pose, &shape, shapePose);
                  });
  return CopyHits(w.hits, results);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorldImpl& w = *_impl;
  const float len = glm::length(direction);
  // Written as a negation so that a NaN distance is refused along with zero and negative ones. A
  // direction of almost no length cannot be normalised.
  if (len < 1e-12f || !(maxDistance > 0.0f)) return std::nullopt;
  w.EnsureQueryAabbs();
  RayCallback cb;
  cb.mask = layerMask;
  cb.triggers = WantTriggers(triggers, w.queriesHitTriggers);
  cb.length = std::min(maxDistance, kMaxRay);
  cb.from = ToBt(origin);
  // The direction need not have unit length: (0, 0, 2) with a distance of 5 ends 5 along z, not
  // 10.
  cb.to = ToBt(origin + direction / len * cb.length);
  w.world.rayTest(cb.from, cb.to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return cb.best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  // The span is empty, yet rayHits holds the whole sorted list afterwards, and that is what gets
  // copied out.
  RaycastNonAlloc(origin, direction, {}, maxDistance, layerMask, triggers);
  return _impl->rayHits;
}

int PhysicsWorld::RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results,
                                  float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorldImpl& w = *_impl;
  // Cleared before the early return, so RaycastAll returns an empty list for an unusable ray and
  // not the hits of an earlier one.
  w.rayHits.clear();
  const float len = glm::length(direction);
  if (len < 1e-12f || !(maxDistance > 0.0f)) return 0;
  w.EnsureQueryAabbs();
  RayCallback cb;
  cb.all = true;
  cb.out = &w.rayHits;
  cb.mask = layerMask;
  cb.triggers = WantTriggers(triggers, w.queriesHitTriggers);
  cb.length = std::min(maxDistance, kMaxRay);
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + direction / len * cb.length);
  w.world.rayTest(cb.from, cb.to, cb);
  // Equal distances are settled by collider id, so the order does not depend on the broadphase. As
  // the nearest hits come first, a short span loses the farthest.
  std::sort(w.rayHits.begin(), w.rayHits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
  });
  const size_t n = std::min(w.rayHits.size(), results.size());
  for (size_t i = 0; i < n; ++i) results[i] = w.rayHits[i];
  return int(n);
}

int PhysicsWorld::bodyCount() const {
  return int(_impl->bodies.size());
}

int PhysicsWorld::colliderCount() const {
  return int(_impl->colliders.size());
}

uint32_t PhysicsWorld::NewIgnoreGroup() {
  // Numbers start at 1, because CanPair reads 0 as belonging to no group.
  return _impl->nextGroup++;
}

}  // namespace engine
