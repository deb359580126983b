/*
 * Stores a local pose for each object and derives world values from it on demand. The world-space
 * setters convert their argument into the parent's space and end in the three local setters, which
 * mark the cached world values of the subtree stale and raise both change counters. World-space
 * reads go through World() or WorldInverse(), which recompute up the parent chain only where
 * something is stale. The hierarchy methods work on child and root lists that belong to the
 * GameObject and its Scene, not to the transform.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine {

void Transform::SetLocalPosition(glm::vec3 p) {
  _localPosition = p;
  MarkWorldStale();
  ++_changes;
  ++_globalChanges;
}
void Transform::SetLocalRotation(glm::quat r) {
  // Normalized so that rounding from repeated products, as in Rotate, cannot build up and distort
  // the matrix made from it.
  _localRotation = glm::normalize(r);
  MarkWorldStale();
  ++_changes;
  ++_globalChanges;
}
void Transform::SetLocalScale(glm::vec3 s) {
  _localScale = s;
  MarkWorldStale();
  ++_changes;
  ++_globalChanges;
}

glm::quat Transform::Euler(glm::vec3 d) {
  // Applied z, then x, then y (roll, pitch, yaw), the usual order for a y-up world.
  glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Extracts in the same y, x, z order that Euler composes, so the angles can be fed back to it.
// Negative angles are shifted up by a full turn: -90 comes back as 270. Different angles can
// describe one rotation, so the input of Euler is not necessarily returned.
glm::vec3 Transform::ToEuler(glm::quat q) {
  glm::mat4 m = glm::mat4_cast(q);
  float x, y, z;
  glm::extractEulerAngleYXZ(m, y, x, z);
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i)
    if (d[i] < 0) d[i] += 360.0f;
  return d;
}

glm::quat Transform::LookRotation(glm::vec3 forward, glm::vec3 up) {
  float len = glm::length(forward);
  // A direction too short to normalize gives the identity rotation.
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
  // Still parallel only when forward lies along z and so does up; any perpendicular axis will do
  // then.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  // The columns are where x, y and z end up, so +z turns onto forward. With forward (0,0,1) and up
  // (0,1,0), r is (1,0,0) and the result is the identity.
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

glm::vec3 Transform::localEulerAngles() const {
  return ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(Euler(degrees));
}

Transform* Transform::parent() const {
  return _owner->_parent ? &_owner->_parent->_transform : nullptr;
}

void Transform::MarkWorldStale() {
  if (!(_fresh & kWorldFresh)) return;
  // Clears the inverse flag as well, since the inverse is derived from the world matrix.
  _fresh = 0;
  for (auto& child : _owner->_children) child->_transform.MarkWorldStale();
}

const glm::mat4& Transform::World() const {
  if (!(_fresh & kWorldFresh)) {
    const Transform* p = parent();
    if (p) {
      // The parent's World() must run first: it also refreshes the parent's _worldRotation, which
      // the next line reads directly. Rotation is kept apart from the matrix because scale in the
      // matrix would get in the way of recovering it.
      _world = p->World() * localMatrix();
      _worldRotation = p->_worldRotation * _localRotation;
    } else {
      _world = localMatrix();
      _worldRotation = _localRotation;
    }
    _fresh = kWorldFresh;
  }
  return _world;
}

const glm::quat& Transform::WorldRotation() const {
  World();
  return _worldRotation;
}

const glm::mat4& Transform::WorldInverse() const {
  if (!(_fresh & kInverseFresh)) {
    // World() may overwrite _fresh with kWorldFresh alone, so the inverse flag has to be added
    // after this call.
    _worldInverse = glm::inverse(World());
    _fresh |= kInverseFresh;
  }
  return _worldInverse;
}

glm::quat Transform::rotation() const {
  return WorldRotation();
}

// A point is scaled first, then rotated, then moved.
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
  m *= glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
  return World();
}

glm::mat4 Transform::worldToLocalMatrix() const {
  return WorldInverse();
}

glm::vec3 Transform::position() const {
  return glm::vec3(World()[3]);
}

// Multiplies scales component by component and ignores the rotations between levels, so it is
// exact only when those do not mix unevenly scaled axes.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = _localScale;
  for (Transform* p = parent(); p; p = p->parent()) s *= p->_localScale;
  return s;
}

void Transform::SetPosition(glm::vec3 p) {
  Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(glm::quat r) {
  Transform* par = parent();
  // World rotation is parent * local, so the local one is the parent's inverse * r.
  SetLocalRotation(par ? glm::inverse(par->rotation()) * r : r);
}

// The order is free: position depends on the parent and the local position, not on this object's
// own rotation. Counts as two changes.
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat r) {
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 Transform::eulerAngles() const {
  return ToEuler(rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(Euler(degrees));
}
void Transform::SetForward(glm::vec3 direction) {
  SetRotation(LookRotation(direction));
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  return glm::vec3(World() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(WorldInverse() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
  return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const {
  return glm::inverse(rotation()) * d;
}
glm::vec3 Transform::TransformVector(glm::vec3 v) const {
  return glm::vec3(World() * glm::vec4(v, 0));
}
glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
  return glm::vec3(WorldInverse() * glm::vec4(v, 0));
}

void Transform::Translate(glm::vec3 delta, Space space) {
  // A Self delta is rotated but not scaled, so its length is in world units.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
  glm::quat q = Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, below, about the
    // world's.
    SetLocalRotation(_localRotation * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(glm::vec3 worldPoint, glm::vec3 axis, float degrees) {
  if (glm::length(axis) < 1e-9f) return;
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the pivot and turns the object equally. About the origin, 90 degrees
  // around y takes (1,0,0) to (0,0,-1).
  SetPositionAndRotation(worldPoint + q * (position() - worldPoint), q * rotation());
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
  glm::vec3 d = worldTarget - position();
  if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return t;
}

int Transform::childCount() const {
  return int(_owner->_children.size());
}
// A negative index turns into a huge size_t, so at() throws std::out_of_range for it as for one
// past the end.
Transform* Transform::GetChild(int index) const {
  return &_owner->_children.at(size_t(index))->_transform;
}

// Descends one name per pass; among siblings with equal names the first wins. "A/B" looks for A
// here, then B under A. An empty path gives nullptr, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view piece = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& child : current->_owner->_children) {
      if (child->name == piece) {
        next = &child->_transform;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& list = _owner->_parent ? _owner->_parent->_children : _owner->_scene->_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == _owner) return int(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = _owner->_parent ? _owner->_parent->_children : _owner->_scene->_roots;
  int current = GetSiblingIndex();
  if (current < 0) return;
  // Moved out before the erase, so that erasing the slot does not release the object.
  auto self = std::move(list[size_t(current)]);
  list.erase(list.begin() + current);
  // Clamped after the removal, so the index counts places among the other siblings: with three
  // siblings, 9 becomes 2, the last place.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, std::move(self));
  ++GameObject::_structureChanges;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* newParentObject = newParent ? &newParent->gameObject() : nullptr;
  if (newParentObject == _owner->_parent) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // World values are read before detaching, while the old parent still defines them.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  Scene* scene = newParentObject ? newParentObject->_scene : _owner->_scene;
  auto self = _owner->DetachFromOwner();
  _owner->AttachTo(scene, newParentObject, std::move(self));
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
    SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
  }
  ++_changes;
  ++_globalChanges;
  // Needed even when the local values are kept: the same local pose under another parent is
  // another world pose.
  MarkWorldStale();
  _owner->RefreshActive();
}

}  // namespace engine
