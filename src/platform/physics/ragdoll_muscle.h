#pragma once
// Muscles of the active ragdoll: one rigid capsule per animated bone, in a body group.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;
class GameObject;
class Rigidbody;
class CapsuleCollider;

// Body groups, in this numbering wherever a group travels as an integer.
enum class MuscleGroup : int {
  Hips = 0,
  Spine = 1,
  Head = 2,
  Arm = 3,
  Hand = 4,
  Leg = 5,
  Foot = 6,
  Prop = 7
};

// How one muscle is made (editor data of the puppet).
struct MuscleSettings {
  Transform* bone = nullptr;  // the animated bone the muscle follows and, when dead, drives
  Transform* end = nullptr;   // where the limb ends (usually the child bone); none: length along +Y
  MuscleGroup group = MuscleGroup::Spine;
  int parent = -1;       // index of the muscle it is jointed to; -1 for the root (hips)
  float radius = 0.08f;  // capsule radius, in the bone's units (metres on an unscaled character)
  float length = 0.3f;   // capsule length when there is no end, in the bone's units
  float mass = 3.0f;
  float swingLimit = 60.0f;  // degrees the limb may swing off its pose at death
  float twistLimit = 30.0f;  // degrees it may twist about itself
};

// A muscle of a built puppet.
struct Muscle {
  MuscleSettings settings;
  GameObject* object = nullptr;  // the muscle's own object (under the puppet's muscle root)
  Rigidbody* rigidbody = nullptr;
  CapsuleCollider* collider = nullptr;
  glm::quat offset{1, 0, 0, 0};  // bone rotation → muscle rotation (the muscle's +Y runs down the limb)
  glm::vec3 lastPosition{0.0f};  // the last two targets give the limb's velocity at death
  glm::vec3 previousPosition{0.0f};
  float length = 0.0f;    // from the bone along the muscle's +Y to the limb's end
  float hitTime = -1.0f;  // seconds since an impulse knocked it on a living puppet; < 0: not knocked
  glm::vec3 animatedLocalPosition{0.0f};  // the bone's pose before a hit reaction swung it
  glm::quat animatedLocalRotation{1, 0, 0, 0};
  bool swung = false;  // the bone holds a hit reaction's pose
  int depth = 0;       // in the bone hierarchy, parents first when bones follow muscles
  unsigned joint = 0;
};

}  // namespace engine
