/*
 * Holds the rest skeleton as a table and turns it into a hierarchy of game objects under a given
 * model. The table's order drives everything: the builder walks it once from the top, and each
 * transform is stored at its row's index, which is how lookup by name finds it again. A parent's
 * row must therefore come before its children's rows.
 */
#include "game/actors/humanoid_rig.h"

#include <string>

#include "platform/core/game_object.h"

namespace game {

// Proportions of a 1.8 m player: hips at 1.0 m, shoulders at 1.5 m, head top at about 1.82 m.
const std::array<HumanoidBone, kHumanoidBoneCount> kHumanoidBones = {{
    {bones::kHips, "", {0.0f, kHipsHeight, 0.0f}, {0, 1, 0}, 0.10f, 0.14f},
    {bones::kSpine, bones::kHips, {0.0f, 0.10f, 0.0f}, {0, 1, 0}, 0.20f, 0.13f},
    {bones::kChest, bones::kSpine, {0.0f, 0.20f, 0.0f}, {0, 1, 0}, 0.25f, 0.16f},
    {bones::kNeck, bones::kChest, {0.0f, 0.25f, 0.0f}, {0, 1, 0}, 0.08f, 0.05f},
    {bones::kHead, bones::kNeck, {0.0f, 0.08f, 0.0f}, {0, 1, 0}, 0.19f, 0.10f},
    {bones::kLeftUpperArm, bones::kChest, {-0.20f, 0.20f, 0.0f}, {0, -1, 0}, 0.30f, 0.05f},
    {bones::kLeftLowerArm, bones::kLeftUpperArm, {0.0f, -0.30f, 0.0f}, {0, -1, 0}, 0.28f, 0.04f},
    {bones::kRightUpperArm, bones::kChest, {0.20f, 0.20f, 0.0f}, {0, -1, 0}, 0.30f, 0.05f},
    {bones::kRightLowerArm, bones::kRightUpperArm, {0.0f, -0.30f, 0.0f}, {0, -1, 0}, 0.28f, 0.04f},
    {bones::kLeftUpperLeg, bones::kHips, {-0.10f, -0.05f, 0.0f}, {0, -1, 0}, 0.45f, 0.07f},
    {bones::kLeftLowerLeg, bones::kLeftUpperLeg, {0.0f, -0.45f, 0.0f}, {0, -1, 0}, 0.45f, 0.05f},
    {bones::kLeftFoot, bones::kLeftLowerLeg, {0.0f, -0.45f, 0.0f}, {0, 0, 1}, 0.20f, 0.04f},
    {bones::kRightUpperLeg, bones::kHips, {0.10f, -0.05f, 0.0f}, {0, -1, 0}, 0.45f, 0.07f},
    {bones::kRightLowerLeg, bones::kRightUpperLeg, {0.0f, -0.45f, 0.0f}, {0, -1, 0}, 0.45f, 0.05f},
    {bones::kRightFoot, bones::kRightLowerLeg, {0.0f, -0.45f, 0.0f}, {0, 0, 1}, 0.20f, 0.04f},
}};

// Matches the name against the table, not the scene objects, so renaming an object later doesn't
// affect the result. A known name still gives null while its slot is unfilled.
engine::Transform* HumanoidRig::Find(std::string_view name) const {
  for (int i = 0; i < kHumanoidBoneCount; ++i)
    if (kHumanoidBones[size_t(i)].name == name) return bones[size_t(i)];
  return nullptr;
}

HumanoidRig BuildHumanoidRig(engine::Transform& model) {
  HumanoidRig rig;
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    const HumanoidBone& bone = kHumanoidBones[size_t(i)];
    // Find works on the half-built rig here: LeftFoot at row 11 gets LeftLowerLeg, stored at row
    // 10. A row placed before its parent would get null.
    engine::Transform* parent = bone.parent.empty() ? &model : rig.Find(bone.parent);
    engine::GameObject* object = engine::GameObject::Create(std::string(bone.name), parent);
    object->SetLayer(model.gameObject().layer());
    // Offsets add up along the chain: an ankle rests at 1.0 - 0.05 - 0.45 - 0.45 = 0.05 m above
    // the model's origin.
    object->transform().SetLocalPosition(bone.localPosition);
    rig.bones[size_t(i)] = &object->transform();
  }
  return rig;
}

}  // namespace game
