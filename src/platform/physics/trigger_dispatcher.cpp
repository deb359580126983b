/*
 * Replaces Bullet's contact generation with a yes-or-no touch test for pairs that involve a
 * trigger. findAlgorithm chooses, per pair, between Bullet's algorithm and a TriggerAlgorithm,
 * which owns one manifold for as long as it lives. On each pass the algorithm empties that
 * manifold, asks ConvexShapesTouch and adds a single point if the answer is yes. ConvexShapesTouch
 * tries the cheap AgainstBox test for whichever shapes are boxes and computes a real distance only
 * when that settles nothing.
 */
#include "platform/physics/trigger_dispatcher.h"

#include <new>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {
namespace {

// Unknown means that the bounding boxes cannot decide and the caller must measure the distance.
enum class BoxTest { Apart, Inside, Unknown };

// The other shape's bounding box (margin included) in the box's frame against the box: wholly
// apart by more than the touch distance, wholly inside, or neither.
BoxTest AgainstBox(const btBoxShape& box, const btTransform& tBox, const btConvexShape& other,
                   const btTransform& tOther, float touch) {
  btVector3 lo, hi;
  other.getAabb(tBox.inverseTimes(tOther), lo, hi);
  const btVector3 half = box.getHalfExtentsWithMargin();
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    // One separated axis proves the shapes apart, since the bounding box encloses the whole shape;
    // Inside needs all three axes. With half size 1 and touch 0.02, a box starting at 1.5 is
    // apart, one from -0.5 to 0.5 is inside on this axis, and one from 0.9 to 1.4 leaves the
    // result Unknown.
    if (lo[i] > half[i] + touch || hi[i] < -half[i] - touch) return BoxTest::Apart;
    inside = inside && lo[i] >= -half[i] && hi[i] <= half[i];
  }
  return inside ? BoxTest::Inside : BoxTest::Unknown;
}

class TriggerAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  TriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                   const btCollisionObjectWrapper* b, float touch)
      : btActivatingCollisionAlgorithm(info, a, b), _touch(touch) {
    // Taken from the dispatcher and handed back in the destructor, so the manifold lives exactly
    // as long as this algorithm.
    _manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
  }
  ~TriggerAlgorithm() override {
    if (_manifold) m_dispatcher->releaseManifold(_manifold);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo&, btManifoldResult* out) override {
    out->setPersistentManifold(_manifold);
    // The manifold outlives a pass, so without this a point from an earlier touch would remain
    // after the shapes part.
    _manifold->clearManifold();
    // The casts rely on findAlgorithm creating this class only for two convex shapes.
    const auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
    if (!ConvexShapesTouch(*sa, a->getWorldTransform(), *sb, b->getWorldTransform(), _touch)) return;
    // Only the existence of the point carries information: the normal is fixed and the depth is 0,
    // so neither describes the real contact.
    out->addContactPoint(btVector3(0, 1, 0), b->getWorldTransform().getOrigin(), 0);
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // A fraction of 1 means that no impact cuts the step short.
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (_manifold) manifolds.push_back(_manifold);
  }

 private:
  btPersistentManifold* _manifold = nullptr;
  float _touch;
};

}  // namespace

bool ConvexShapesTouch(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                       const btTransform& tb, float touch) {
  for (int side = 0; side < 2; ++side) {
    const btConvexShape& box = side == 0 ? a : b;
    if (box.getShapeType() != BOX_SHAPE_PROXYTYPE) continue;
    // The box's own transform goes first, as AgainstBox works in that frame. When both shapes are
    // boxes, an undecided first test is followed by one in the other box's frame.
    const BoxTest test = side == 0 ? AgainstBox(static_cast<const btBoxShape&>(a), ta, b, tb, touch)
                                   : AgainstBox(static_cast<const btBoxShape&>(b), tb, a, ta, touch);
    if (test == BoxTest::Apart) return false;
    if (test == BoxTest::Inside) return true;
  }
  // The distance of the shapes' cores, less their margins.
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = tb.getOrigin() - ta.getOrigin();
  // The solver works without margins; a sphere's core is its centre and its margin is its radius.
  // Cores 0.10 apart with margins of 0.04 each leave a gap of 0.02, which touches when touch is at
  // least that.
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, result))
    return result.distance - a.getMargin() - b.getMargin() <= touch;
  // The cores overlap, or the distance failed because they just touch.
  return true;
}

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
  // The flags are combined, so one trigger in the pair is enough. Queries for closest points go to
  // Bullet because they need true distances.
  const bool trigger =
      (a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags()) &
      btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Children of a compound share its manifold; they keep the usual algorithms.
  if (!trigger || sharedManifold || queryType != BT_CONTACT_POINT_ALGORITHMS ||
      !a->getCollisionShape()->isConvex() || !b->getCollisionShape()->isConvex())
    return btCollisionDispatcher::findAlgorithm(a, b, sharedManifold, queryType);
  btCollisionAlgorithmConstructionInfo info;
  info.m_dispatcher1 = this;
  info.m_manifold = nullptr;
  // Bullet destroys algorithms in place and returns their memory to the dispatcher, so the object
  // must be built in memory that came from there.
  void* memory = allocateCollisionAlgorithm(sizeof(TriggerAlgorithm));
  return new (memory) TriggerAlgorithm(info, a, b, _touch);
}

}  // namespace engine
