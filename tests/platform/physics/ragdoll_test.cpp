#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ragdoll_puppet.h"

using engine::GameObject;
using engine::MuscleGroup;
using engine::MuscleSettings;
using engine::RagdollPuppet;
using engine::Transform;
using physics_test::PhysicsTest;

namespace {

// A small standing figure: hips, spine, head and two legs, on a character with its own body.
class RagdollTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Ground();
    character = GameObject::Create("Character");
    auto* body = character->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* capsule = character->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    model = GameObject::Create("Model", &character->transform());
    hips = Bone("Hips", &model->transform(), {0, 1.0f, 0});
    Transform* spine = Bone("Spine", hips, {0, 0.3f, 0});
    Transform* head = Bone("Head", spine, {0, 0.3f, 0});
    Transform* headTop = Bone("HeadTop", head, {0, 0.25f, 0});
    Transform* legL = Bone("LegL", hips, {-0.15f, -0.05f, 0});
    Transform* footL = Bone("FootL", legL, {0, -0.85f, 0});
    Transform* legR = Bone("LegR", hips, {0.15f, -0.05f, 0});
    Transform* footR = Bone("FootR", legR, {0, -0.85f, 0});
    puppet = model->AddComponent<RagdollPuppet>();
    puppet->SetEnabled(false);
    puppet->muscleSettings = {
        Muscle(hips, spine, MuscleGroup::Hips, -1, 0.15f), Muscle(spine, head, MuscleGroup::Spine, 0, 0.12f),
        Muscle(head, headTop, MuscleGroup::Head, 1, 0.1f), Muscle(legL, footL, MuscleGroup::Leg, 0, 0.07f),
        Muscle(legR, footR, MuscleGroup::Leg, 0, 0.07f),
    };
    puppet->SetEnabled(true);
  }
  Transform* Bone(const char* name, Transform* parent, glm::vec3 local) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(local);
    return &o->transform();
  }
  static MuscleSettings Muscle(Transform* bone, Transform* end, MuscleGroup group, int parent, float radius) {
    MuscleSettings s;
    s.bone = bone;
    s.end = end;
    s.group = group;
    s.parent = parent;
    s.radius = radius;
    return s;
  }

  GameObject* character = nullptr;
  GameObject* model = nullptr;
  Transform* hips = nullptr;
  RagdollPuppet* puppet = nullptr;
};

TEST_F(RagdollTest, AliveMusclesFollowTheAnimatedBones) {
  ASSERT_EQ(puppet->muscleCount(), 5);
  EXPECT_EQ(puppet->MusclesOfGroup(MuscleGroup::Leg), (std::vector<int>{3, 4}));
  Steps(20);
  const auto& hipsMuscle = puppet->GetMuscle(0);
  EXPECT_NEAR(glm::distance(hipsMuscle.rigidbody->position(), hips->position()), 0.0f, 1e-4f);
  // The legs' capsules run down the legs: their muscle +y points at the feet.
  EXPECT_NEAR((puppet->GetMuscle(3).rigidbody->rotation() * glm::vec3(0, 1, 0)).y, -1.0f, 1e-4f);
  // An animated move: the muscles go with it, the body does not fall.
  hips->Translate({0, 0, 0.4f}, engine::Space::World);
  Steps(2);
  EXPECT_NEAR(glm::distance(hipsMuscle.rigidbody->position(), hips->position()), 0.0f, 1e-4f);
  EXPECT_NEAR(hips->position().y, 1.0f, 1e-5f);
}

TEST_F(RagdollTest, AScaledFigureGetsMusclesAsBigAsItsLook) {
  // A second figure, the same model at 1.5 times the size: every capsule is 1.5 times as thick and
  // as long, those with an end point and the one with a length alone.
  GameObject* big = GameObject::Create("Big");
  big->transform().SetPosition({3, 0, 0});
  big->transform().SetLocalScale(glm::vec3(1.5f));
  Transform* bigHips = Bone("Hips", &big->transform(), {0, 1.0f, 0});
  Transform* bigSpine = Bone("Spine", bigHips, {0, 0.3f, 0});
  auto* bigPuppet = big->AddComponent<RagdollPuppet>();
  bigPuppet->SetEnabled(false);
  MuscleSettings head = Muscle(bigSpine, nullptr, MuscleGroup::Head, 0, 0.1f);
  head.length = 0.4f;
  bigPuppet->muscleSettings = {Muscle(bigHips, bigSpine, MuscleGroup::Hips, -1, 0.15f), head};
  bigPuppet->SetEnabled(true);
  ASSERT_EQ(bigPuppet->muscleCount(), 2);
  EXPECT_NEAR(bigPuppet->GetMuscle(0).collider->radius(), 0.225f, 1e-5f);
  EXPECT_NEAR(bigPuppet->GetMuscle(0).length, 0.45f, 1e-5f);
  EXPECT_NEAR(bigPuppet->GetMuscle(1).collider->radius(), 0.15f, 1e-5f);
  EXPECT_NEAR(bigPuppet->GetMuscle(1).length, 0.6f, 1e-5f);
  // The unscaled figure keeps its sizes.
  EXPECT_NEAR(puppet->GetMuscle(0).collider->radius(), 0.15f, 1e-5f);
  EXPECT_NEAR(puppet->GetMuscle(0).length, 0.3f, 1e-5f);
}

TEST_F(RagdollTest, DeadPuppetFallsLimpAndTheBonesFollowTheMuscles) {
  Steps(5);
  puppet->SetState(RagdollPuppet::State::Dead);
  EXPECT_FALSE(puppet->GetMuscle(0).rigidbody->isKinematic());
  Steps(150);
  const auto& hipsMuscle = puppet->GetMuscle(0);
  EXPECT_LT(hipsMuscle.rigidbody->position().y, 0.5f);  // fell down
  EXPECT_GT(hipsMuscle.rigidbody->position().y, 0.0f);  // onto the ground, not through it
  // The bones were written from the muscles after the frame.
  EXPECT_NEAR(glm::distance(hips->position(), hipsMuscle.rigidbody->position()), 0.0f, 1e-4f);
  Transform* head = puppet->GetMuscle(2).settings.bone;
  EXPECT_LT(head->position().y, 0.7f);
  // The joints held the figure together: the head stays near the spine's end.
  EXPECT_LT(glm::distance(head->position(), puppet->GetMuscle(1).settings.bone->position()), 0.45f);
  // The character's own capsule (same ignore group) did not hold the muscles up.
  EXPECT_NEAR(character->transform().position().y, 0.0f, 1e-6f);
}

TEST_F(RagdollTest, GroupImpulsePushesOnlyThatGroupsMuscles) {
  Steps(5);
  puppet->SetState(RagdollPuppet::State::Dead);
  Steps(1);
  std::vector<glm::vec3> before;
  for (int i = 0; i < puppet->muscleCount(); ++i)
    before.push_back(puppet->GetMuscle(i).rigidbody->velocity());
  puppet->AddImpulse(MuscleGroup::Leg, {0, 0, 6});
  for (int i = 0; i < puppet->muscleCount(); ++i) {
    const auto& m = puppet->GetMuscle(i);
    const float dz = m.rigidbody->velocity().z - before[size_t(i)].z;
    if (m.settings.group == MuscleGroup::Leg)
      EXPECT_NEAR(dz, 6.0f / m.settings.mass, 1e-4f);
    else
      EXPECT_FLOAT_EQ(dz, 0.0f);
  }
  puppet->AddImpulse(9, {0, 0, 1});
  EXPECT_TRUE(log().Contains("no muscle 9"));
}

// A hit on a living character: the legs are knocked out of the animation, swing the leg bones and
// come back onto the animated pose within the recovery time, leaving the pose as it was.
TEST_F(RagdollTest, ImpulseOnALivingPuppetKnocksThatGroupAndItRecovers) {
  Steps(5);
  Transform* legL = puppet->GetMuscle(3).settings.bone;
  Transform* footL = puppet->GetMuscle(3).settings.end;
  const glm::vec3 footAnimated = footL->position();
  const glm::quat legAnimated = legL->localRotation();
  std::vector<glm::vec3> positions;
  for (int i = 0; i < puppet->muscleCount(); ++i)
    positions.push_back(puppet->GetMuscle(i).rigidbody->position());

  puppet->AddImpulse(MuscleGroup::Leg, {0, 0, 6});
  for (int i = 0; i < puppet->muscleCount(); ++i) {
    const auto& m = puppet->GetMuscle(i);
    const bool leg = m.settings.group == MuscleGroup::Leg;
    EXPECT_EQ(puppet->IsRecovering(i), leg) << i;
    EXPECT_EQ(m.rigidbody->isKinematic(), !leg) << i;
    EXPECT_NEAR(m.rigidbody->velocity().z, leg ? 6.0f / m.settings.mass : 0.0f, 1e-4f) << i;
  }
  Steps(5);
  EXPECT_GT(puppet->GetMuscle(3).rigidbody->position().z, positions[3].z + 0.1f);  // knocked forward
  EXPECT_GT(footL->position().z, footAnimated.z + 0.05f);                          // the leg swings with it
  EXPECT_NEAR(glm::distance(legL->position(), footL->position()), 0.85f, 1e-4f);   // not stretched
  EXPECT_NEAR(glm::distance(puppet->GetMuscle(0).rigidbody->position(), positions[0]), 0.0f, 1e-5f);

  Steps(30);  // past the recovery time of 0.6 s
  for (int i = 0; i < puppet->muscleCount(); ++i) {
    const auto& m = puppet->GetMuscle(i);
    EXPECT_FALSE(puppet->IsRecovering(i)) << i;
    EXPECT_TRUE(m.rigidbody->isKinematic()) << i;
    EXPECT_NEAR(glm::distance(m.rigidbody->position(), positions[size_t(i)]), 0.0f, 1e-4f) << i;
  }
  EXPECT_NEAR(glm::distance(footL->position(), footAnimated), 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(legL->localRotation(), legAnimated)), 1.0f, 1e-6f);
  EXPECT_NEAR(hips->position().y, 1.0f, 1e-5f);
}

TEST_F(RagdollTest, BackToAliveTheAnimationHasTheBodyAgain) {
  Steps(5);
  puppet->SetState(RagdollPuppet::State::Dead);
  Steps(50);
  puppet->SetState(RagdollPuppet::State::Alive);
  hips->SetPosition({0, 1, 0});
  Steps(3);
  EXPECT_TRUE(puppet->GetMuscle(0).rigidbody->isKinematic());
  EXPECT_NEAR(glm::distance(puppet->GetMuscle(0).rigidbody->position(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
}

TEST_F(RagdollTest, MusclesDestroyedElsewhereAreForgottenSafely) {
  Steps(2);
  GameObject::Destroy(puppet->muscleRoot());
  Steps(2);
  puppet->SetState(RagdollPuppet::State::Dead);
  Steps(2);
  EXPECT_EQ(puppet->muscleCount(), 0);
  EXPECT_FALSE(puppet->built());
}

TEST_F(RagdollTest, BadMuscleListIsReportedAndBuildsNothing) {
  GameObject* other = GameObject::Create("Other");
  auto* broken = other->AddComponent<RagdollPuppet>();
  broken->SetEnabled(false);
  broken->muscleSettings = {Muscle(hips, nullptr, MuscleGroup::Hips, 2, 0.1f)};
  broken->SetEnabled(true);
  EXPECT_EQ(broken->muscleCount(), 0);
  EXPECT_TRUE(log().Contains("muscle 0 names parent 2"));
}

}  // namespace
