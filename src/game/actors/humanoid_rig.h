#pragma once
// The humanoid rig shared by the game's characters: 15 bones with standard names, sizes in metres,
// a character about 1.8 m tall standing on its model object's origin and facing +z.
//
// BuildHumanoidRig(model) makes the bone objects as children of the model (Hips under the model,
// the rest under their parents). Bones rest with identity local rotations: legs and arms hang
// along their bone's -y, the spine, neck and head rise along +y. The built-in clips animate these
// names; colliders, meshes and ragdoll bodies may hang on the bone objects (see kHumanoidBones for
// each bone's length and thickness). The character models under Templates/Characters/Models/ hold
// the same rig with the body parts on its bones.
#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

namespace bones {
inline constexpr std::string_view kHips = "Hips";
inline constexpr std::string_view kSpine = "Spine";
inline constexpr std::string_view kChest = "Chest";
inline constexpr std::string_view kNeck = "Neck";
inline constexpr std::string_view kHead = "Head";
inline constexpr std::string_view kLeftUpperArm = "LeftUpperArm";
inline constexpr std::string_view kLeftLowerArm = "LeftLowerArm";
inline constexpr std::string_view kRightUpperArm = "RightUpperArm";
inline constexpr std::string_view kRightLowerArm = "RightLowerArm";
inline constexpr std::string_view kLeftUpperLeg = "LeftUpperLeg";
inline constexpr std::string_view kLeftLowerLeg = "LeftLowerLeg";
inline constexpr std::string_view kLeftFoot = "LeftFoot";
inline constexpr std::string_view kRightUpperLeg = "RightUpperLeg";
inline constexpr std::string_view kRightLowerLeg = "RightLowerLeg";
inline constexpr std::string_view kRightFoot = "RightFoot";
}  // namespace bones

struct HumanoidBone {
  std::string_view name;
  std::string_view parent;  // empty: the model object
  glm::vec3 localPosition;  // rest offset from the parent's origin, metres
  glm::vec3 direction;      // unit direction of the bone from its origin, in its own frame
  float length;             // metres along direction
  float radius;             // rough thickness, for capsules and meshes
};

inline constexpr int kHumanoidBoneCount = 15;
extern const std::array<HumanoidBone, kHumanoidBoneCount> kHumanoidBones;
// Rest height of the Hips above the model's origin (built-in clips set the Hips height from it).
inline constexpr float kHipsHeight = 1.0f;

// The bones' transforms in the order of kHumanoidBones.
struct HumanoidRig {
  std::array<engine::Transform*, kHumanoidBoneCount> bones{};
  engine::Transform* Find(std::string_view name) const;
};

// Creates the 15 bone objects under model (in model's scene) and returns them.
HumanoidRig BuildHumanoidRig(engine::Transform& model);

}  // namespace game
