/*
 * Ties collider components to the physics world. Enabling a collider joins the world and remembers
 * it; later calls reach that world through LiveWorld, which may give null. Most setters just store
 * a value and call ShapeChanged, which leaves the rebuilding to the world.
 */
#include "platform/physics/collider.h"

#include "platform/core/bounds.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

// The subclass part is already gone here, so virtual calls such as kind() no longer reach it. Note
// the false, where OnDisable passes true.
Collider::~Collider() {
  if (PhysicsWorld* w = LiveWorld(_world)) {
    w->impl().RemoveCollider(*this, false);
    w->impl().ForgetCollider(*this);
  }
}

void Collider::OnEnable() {
  _world = &PhysicsWorld::Get();
  _world->impl().AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = LiveWorld(_world)) w->impl().RemoveCollider(*this, true);
}

// With no state there is no shape to mark; the setter's value simply stays stored.
void Collider::ShapeChanged() {
  if (!_state) return;
  _state->shapeDirty = true;
  _state->world->structureDirty = true;
}

void Collider::SetCenter(glm::vec3 center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (PhysicsWorld* w = _state ? LiveWorld(_world) : nullptr) {
    // A different kind of object in the world: leave (ending trigger pairs) and join again.
    w->impl().RemoveCollider(*this, true);
    // Tested after the removal, so a collider that has been disabled by then stays out.
    if (isActiveAndEnabled()) w->impl().AddCollider(*this);
  }
}

void Collider::SetFriction(float friction) {
  _friction = friction;
  ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  return _state && _state->body ? _state->body->rb : nullptr;
}

Bounds Collider::bounds() const {
  if (!_state) return Bounds{transform().position(), glm::vec3(0.0f)};
  _state->world->Flush();
  // Flush can change the world's structure, so _state is read again before it is used.
  if (!_state) return Bounds{transform().position(), glm::vec3(0.0f)};
  btVector3 mn, mx;
  // Corners (0,0,0) and (2,4,6) give center (1,2,3) and half size (1,2,3).
  _state->shape->getAabb(_state->WorldTransform(), mn, mx);
  // Bullet pads convex shapes by their margin; boxes and spheres are exact.
  return Bounds{ToGlm((mn + mx) * 0.5f), ToGlm((mx - mn) * 0.5f)};
}

// With a body, this is the body's object, even when the collider sits on a child.
GameObject& Contact::gameObject() const {
  return rigidbody ? rigidbody->gameObject() : collider->gameObject();
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
  _size = size;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  _direction = axis;
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  ShapeChanged();
}

// Replaces both arrays, so leaving out indices drops the earlier triangles.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  _vertices = std::move(vertices);
  _indices = std::move(indices);
  ShapeChanged();
}

}  // namespace engine
