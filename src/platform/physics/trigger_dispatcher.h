#pragma once
// The collision dispatcher of the physics world. A trigger only needs to know whether a shape
// touches it, never the contact points and depths that solid pairs need, so a pair of a trigger
// and another single convex shape gets a cheaper algorithm: bounding-box tests in a box's frame
// settle the usual cases (far apart, or wholly inside a box trigger), and otherwise the distance
// between the shapes decides. A touching pair holds one contact point in its manifold, as the
// pair reader expects. Every other pair goes to Bullet's own algorithms. Included only by this
// module's .cpp files (it pulls in Bullet).
#include <btBulletCollisionCommon.h>

namespace engine {

class TriggerDispatcher : public btCollisionDispatcher {
 public:
  // touchDistance: how far apart two shapes may be and still count as touching.
  TriggerDispatcher(btCollisionConfiguration* config, float touchDistance)
      : btCollisionDispatcher(config), _touch(touchDistance) {}

  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      btPersistentManifold* sharedManifold,
                                      ebtDispatcherQueryType queryType) override;

 private:
  float _touch;
};

// Whether two convex shapes are no further apart than touchDistance.
bool ConvexShapesTouch(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                       const btTransform& tb, float touchDistance);

}  // namespace engine
