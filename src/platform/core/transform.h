#pragma once
// Transform: an object's place in the hierarchy and in the world.
// Local position, rotation and scale are stored; world values are derived through the parents and
// kept until this transform or one of its parents changes (a change marks the subtree stale).
// Axes: y up, +z forward, x right; metres; angles in degrees where Euler angles are used.
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}

  GameObject& gameObject() const { return *_owner; }

  glm::vec3 localPosition() const { return _localPosition; }
  glm::quat localRotation() const { return _localRotation; }
  glm::vec3 localScale() const { return _localScale; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat r);
  void SetLocalScale(glm::vec3 s);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat r);
  void SetPositionAndRotation(glm::vec3 p, glm::quat r);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void SetForward(glm::vec3 direction);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  glm::vec3 TransformDirection(glm::vec3 d) const;  // rotation only
  glm::vec3 InverseTransformDirection(glm::vec3 d) const;
  glm::vec3 TransformVector(glm::vec3 v) const;  // rotation and scale
  glm::vec3 InverseTransformVector(glm::vec3 v) const;

  void Translate(glm::vec3 delta, Space space = Space::Self);
  void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
  // Turns the object by degrees about a world axis through a world point: position and rotation both.
  void RotateAround(glm::vec3 worldPoint, glm::vec3 axis, float degrees);

  // Hierarchy. Reparenting moves the object (and its subtree) into the parent's scene.
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  // Counts changes of this transform's local values (physics compares it to follow moved objects).
  uint32_t changeCount() const { return _changes; }
  // Counts changes of every transform (physics skips its pose sync before a query when nothing moved).
  static uint64_t globalChangeCount() { return _globalChanges; }

  static glm::quat Euler(glm::vec3 degrees);
  static glm::vec3 ToEuler(glm::quat q);
  static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

 private:
  friend class GameObject;
  // Marks the world values of this transform and its subtree stale. A stale transform's children
  // are always stale too (a world value is only computed after its parent's), so the walk stops
  // at the first stale one.
  void MarkWorldStale();
  const glm::mat4& World() const;
  const glm::quat& WorldRotation() const;
  const glm::mat4& WorldInverse() const;

  GameObject* _owner;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1, 0, 0, 0};
  glm::vec3 _localScale{1.0f};
  uint32_t _changes = 0;
  enum : uint8_t { kWorldFresh = 1, kInverseFresh = 2 };
  mutable uint8_t _fresh = 0;
  mutable glm::quat _worldRotation{1, 0, 0, 0};
  mutable glm::mat4 _world{1.0f};
  mutable glm::mat4 _worldInverse{1.0f};
  static inline uint64_t _globalChanges = 0;
};

}  // namespace engine
