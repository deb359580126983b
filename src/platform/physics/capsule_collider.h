#pragma once
// CapsuleCollider: a capsule of the given total height (cap to cap) and radius around center,
// its axis along the object's X (direction 0), Y (1, the default) or Z (2).
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Capsule; }
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  int direction() const { return _direction; }
  void SetDirection(int axis);  // 0, 1 or 2

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
