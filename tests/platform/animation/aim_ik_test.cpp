// The aiming solver: turns the chest towards its target by its weight, on top of the animation.
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/animator.h"
#include "platform/animation/humanoid_rig.h"

using engine::GameObject;
using engine::Transform;
using engine::animation::AimIK;
using engine::animation::Animator;

namespace {

class AimIKTest : public animation_test::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    character = GameObject::Create("Character");
    rig = engine::animation::BuildHumanoidRig(character->transform());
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
  engine::animation::HumanoidRig rig;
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
  auto* animator = character->AddComponent<Animator>();
  animator->SetController(engine::Engine::DefaultAssetsRoot().string() +
                          "/Animation/Footballer.controller.json");
  animator->SetBool("Run", true);
  AddSolver(1.0f);
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    ASSERT_LT(ChestError(), 1.0f) << "frame " << i;
  }
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Run");
}

}  // namespace
