#pragma once
// SphereCollider: a sphere of the given radius around center, scaled by the largest axis of the
// object's world scale.
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Sphere; }
  float radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  float _radius = 0.5f;
};

}  // namespace engine
