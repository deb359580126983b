// The aiming solver: turns the chest towards its target by its weight, on top of the animation.
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/animator.h"
#include "platform/animation/find_descendant.h"

using engine::GameObject;
using engine::Transform;
using engine::animation::AimIK;
using engine::animation::Animator;

namespace {

// A character's upper body and one leg: the bones the solver turns and one it must leave alone,
// resting with identity rotations like a character facing +z.
struct Rig {
  engine::Transform* Find(const std::string& name) const {
    return &engine::animation::FindDescendant(*root, name)->transform();
  }
  engine::Transform* root = nullptr;
};

Rig BuildRig(Transform& character) {
  auto bone = [](const char* name, Transform& parent, glm::vec3 at) {
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(at);
    return &o->transform();
  };
  Transform* hips = bone("Hips", character, {0, 1.0f, 0});
  Transform* spine = bone("Spine", *hips, {0, 0.1f, 0});
  Transform* chest = bone("Chest", *spine, {0, 0.2f, 0});
  Transform* neck = bone("Neck", *chest, {0, 0.25f, 0});
  bone("Head", *neck, {0, 0.08f, 0});
  bone("LeftUpperLeg", *hips, {-0.1f, -0.05f, 0});
  return Rig{&character};
}

class AimIKTest : public animation_test::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    character = GameObject::Create("Character");
    rig = BuildRig(character->transform());
    target = GameObject::Create("Target");
    target->transform().SetPosition({4.0f, 1.45f, 6.0f});
  }
  // Angle in degrees between the chest's facing and the direction from the chest to the target.
  float ChestError() {
    Transform* chest = rig.Find("Chest");
    glm::vec3 facing = chest->rotation() * glm::vec3(0, 0, 1);
    glm::vec3 to = glm::normalize(target->transform().position() - chest->position());
    return glm::degrees(std::acos(std::clamp(glm::dot(facing, to), -1.0f, 1.0f)));
  }
  AimIK* AddSolver(float weight) {
    auto* ik = character->AddComponent<AimIK>();
    ik->SetTarget(&target->transform());
    ik->positionWeight = weight;
    return ik;
  }

  GameObject* character = nullptr;
  GameObject* target = nullptr;
  Rig rig;
};

TEST_F(AimIKTest, TurnsTheChestTowardsTheTargetByItsWeight) {
  const float before = ChestError();
  ASSERT_GT(before, 30.0f);
  AimIK* ik = AddSolver(0.0f);
  for (float weight : {0.0f, 0.25f, 0.5f, 1.0f}) {
    ik->positionWeight = weight;
    Frames(3);  // the same result every frame: the turn of the frame before is not added to
    EXPECT_NEAR(ChestError(), before * (1.0f - weight), 1.0f) << "weight " << weight;
  }
  // The head finishes the turn; the legs do not move.
  Transform* neck = rig.Find("Neck");
  glm::vec3 neckFacing = neck->rotation() * glm::vec3(0, 0, 1);
  glm::vec3 toTarget = glm::normalize(target->transform().position() - neck->position());
  EXPECT_GT(glm::dot(neckFacing, toTarget), 0.999f);
  EXPECT_EQ(rig.Find("LeftUpperLeg")->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(AimIKTest, FollowsAMovingTargetAndStopsWhenDisabled) {
  AimIK* ik = AddSolver(1.0f);
  Frames(1);
  target->transform().SetPosition({-5.0f, 1.0f, 2.0f});
  Frames(1);
  EXPECT_LT(ChestError(), 1.0f);
  ik->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(rig.Find("Chest")->localRotation(), glm::quat(1, 0, 0, 0)) << "the pose goes back to the rig's";

  // Without a target object it aims at targetPosition.
  ik->SetEnabled(true);
  ik->SetTarget(nullptr);
  ik->targetPosition = {0.0f, 1.45f, -10.0f};
  target->transform().SetPosition(ik->targetPosition);
  Frames(1);
  EXPECT_LT(ChestError(), 1.5f);
}

TEST_F(AimIKTest, AppliesAfterTheAnimatedPose) {
  // A run-like sway of the spine and chest for the solver to work on top of.
  const std::string controller = WriteAsset("Animation/Sway.controller.json", R"({
    "parameters": [{"name": "Run", "type": "bool"}],
    "clips": [{"name": "Sway", "length": 0.6, "loop": true, "tracks": [
      {"bone": "Spine", "rotations": [[0, 10, 0, 0], [0.3, 14, 8, 0], [0.6, 10, 0, 0]]},
      {"bone": "Chest", "rotations": [[0, 2, -9, 0], [0.3, 2, 9, 0], [0.6, 2, -9, 0]]}]}],
    "layers": [{"name": "Base Layer", "default": "Idle",
      "states": [{"name": "Idle"}, {"name": "Run", "clip": "Sway"}],
      "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1, "conditions": [{"parameter": "Run", "mode": "true"}]}]}]})");
  auto* animator = character->AddComponent<Animator>();
  animator->SetController(controller);
  animator->SetBool("Run", true);
  AddSolver(1.0f);
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    ASSERT_LT(ChestError(), 1.0f) << "frame " << i;
  }
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Run");
}

}  // namespace
