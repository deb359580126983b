/*
 * Checks the ways to stop two things from colliding: the layer matrix, a flag on a pair of
 * colliders, an object's layer and a shared ignore group. Many of the tests first let bodies
 * settle or overlap, then change the filter and step again, because a change must also reach
 * contacts that already exist. Solid pairs are judged by where a body ends up, trigger pairs by
 * the calls that a Recorder writes into the fixture's list. Those counts run over the whole test,
 * so a second enter reads as 2.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using physics_test::Count;
using physics_test::PhysicsTest;

namespace {

using FilterTest = PhysicsTest;

constexpr int kBallLayer = 18;
constexpr int kGroundLayer = 9;
constexpr int kTriggerLayer = 10;

TEST_F(FilterTest, LayerMatrixSwitchedOffDropsARestingBallThroughTheGround) {
  Ground(0, kGroundLayer);
  GameObject* ball = Ball({0, 2, 0}, 0.5f, kBallLayer);
  Steps(150);
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  // Sleep is the point of the setup: the switch below has to reach a body that has come to rest,
  // or it would stay hanging on ground it no longer collides with.
  ASSERT_TRUE(Body(ball).IsSleeping());

  Physics::IgnoreLayerCollision(kBallLayer, kGroundLayer, true);
  // Set as ball and ground, read as ground and ball: the order of the two layers must not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGroundLayer, kBallLayer));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kBallLayer, 0));
  Steps(30);
  // The ground box spans y -1 to 0, so a centre below -0.5 cannot be a ball resting on top of it.
  EXPECT_LT(ball->transform().position().y, -0.5f);

  // Back on: a new ball lands on the ground again.
  Physics::IgnoreLayerCollision(kBallLayer, kGroundLayer, false);
  // Placed at x = 5, clear of the first ball, which is still falling or stuck below.
  GameObject* second = Ball({5, 2, 0}, 0.5f, kBallLayer, "Second");
  Steps(150);
  EXPECT_NEAR(second->transform().position().y, 0.5f, 0.02f);
}

TEST_F(FilterTest, LayerMatrixSwitchReachesATriggerPairAlreadyOverlappingBothWays) {
  GameObject* zone = StaticBox({0, 0, 0}, {2, 2, 2}, kTriggerLayer, true, "Zone");
  Record(zone, calls);
  GameObject* ball = Ball({0, 0, 0}, 0.25f, kBallLayer);
  Body(ball).SetUseGravity(false);
  Steps(150);  // the ball is asleep inside the zone by now
  ASSERT_TRUE(Body(ball).IsSleeping());
  ASSERT_EQ(Count(calls, "Zone enter Ball"), 1);

  Physics::IgnoreLayerCollision(kBallLayer, kTriggerLayer, true);
  Steps(2);
  EXPECT_EQ(Count(calls, "Zone exit Ball"), 1);
  // Taken after the exit, so five further steps must add no stay call to this number.
  const int stays = Count(calls, "Zone stay Ball");
  Steps(5);
  EXPECT_EQ(Count(calls, "Zone stay Ball"), stays);

  Physics::IgnoreLayerCollision(kBallLayer, kTriggerLayer, false);
  Steps(2);
  EXPECT_EQ(Count(calls, "Zone enter Ball"), 2);
}

// The ball as a single sphere body, and as a compound (its collider on a child, off centre).
class IgnorePairTest : public PhysicsTest, public testing::WithParamInterface<bool> {};

TEST_P(IgnorePairTest, IgnoredPairFallsThroughAndTheFlagCanBeCleared) {
  const bool compound = GetParam();
  Ground(0);
  GameObject* platform = StaticBox({0, 2.5f, 0}, {4, 1, 4}, 0, false, "Platform");
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0, 4, 0});
  // Without this the compound body could tip over, and body height plus offset would no longer
  // give the height of the sphere's centre.
  ball->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  GameObject* holder = compound ? GameObject::Create("Holder", &ball->transform()) : ball;
  auto* sphere = holder->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.5f);
  if (compound) sphere->SetCenter({0, 0.5f, 0});
  const float offset = compound ? 0.5f : 0.0f;
  Steps(100);
  // The platform's top is at 2.5 + 0.5 = 3, so a sphere of radius 0.5 rests with its centre at
  // 3.5. In the compound case the body itself is then at 3.0.
  ASSERT_NEAR(ball->transform().position().y + offset, 3.5f, 0.03f);

  auto* platformCollider = platform->GetComponent<engine::Collider>();
  Physics::IgnoreCollision(*sphere, *platformCollider, true);
  EXPECT_TRUE(Physics::GetIgnoreCollision(*platformCollider, *sphere));
  Steps(100);
  EXPECT_NEAR(ball->transform().position().y + offset, 0.5f, 0.03f);  // on the ground below

  Physics::IgnoreCollision(*sphere, *platformCollider, false);
  EXPECT_FALSE(Physics::GetIgnoreCollision(*sphere, *platformCollider));
  ball->transform().SetPosition({0, 4, 0});
  Steps(100);
  EXPECT_NEAR(ball->transform().position().y + offset, 3.5f, 0.03f);  // the platform holds it again
}

// False runs the single body, true the compound one.
INSTANTIATE_TEST_SUITE_P(Shapes, IgnorePairTest, testing::Values(false, true));

TEST_F(FilterTest, IgnoredPairInsideATriggerExitsAndEntersAgainWhenConsidered) {
  GameObject* zone = StaticBox({0, 0, 0}, {2, 2, 2}, 0, true, "Zone");
  Record(zone, calls);
  GameObject* ball = Ball({0, 0, 0}, 0.25f);
  Body(ball).SetUseGravity(false);
  // Three steps are enough for the first enter, and the pair flag is then changed while the
  // overlap is live.
  Steps(3);
  auto& a = *zone->GetComponent<engine::Collider>();
  auto& b = *ball->GetComponent<engine::Collider>();
  Physics::IgnoreCollision(a, b, true);
  Steps(2);
  EXPECT_EQ(Count(calls, "Zone exit Ball"), 1);
  Physics::IgnoreCollision(a, b, false);
  Steps(2);
  EXPECT_EQ(Count(calls, "Zone enter Ball"), 2);
}

TEST_F(FilterTest, MovingAnObjectToAnotherLayerAppliesTheMatrixOfItsNewLayer) {
  Ground(0, kGroundLayer);
  Physics::IgnoreLayerCollision(kBallLayer, kGroundLayer, true);
  GameObject* ball = Ball({0, 2, 0}, 0.5f, 0);
  Steps(100);
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  // The ball rests on layer 0, which the matrix lets collide. The matrix itself was set earlier,
  // so the layer change alone must take away the contact.
  ball->SetLayer(kBallLayer);
  Steps(30);
  EXPECT_LT(ball->transform().position().y, -0.5f);
}

TEST_F(FilterTest, BodiesOfOneIgnoreGroupPassThroughEachOther) {
  GameObject* a = Ball({0, 0, 0});
  GameObject* b = Ball({3, 0, 0});
  for (GameObject* o : {a, b}) Body(o).SetUseGravity(false);
  const uint32_t group = engine::PhysicsWorld::Get().NewIgnoreGroup();
  Body(a).SetIgnoreGroup(group);
  Body(b).SetIgnoreGroup(group);
  // At 5 units per second for 60 steps of 0.02 s the ball covers about 6 units, from x = 3 to
  // about -3, straight through the one at 0. The tight tolerance on that one shows it was not even
  // nudged.
  Body(b).SetVelocity({-5, 0, 0});
  Steps(60);
  EXPECT_LT(b->transform().position().x, -2.0f);
  EXPECT_NEAR(a->transform().position().x, 0.0f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(FilterTest, LayerMatrixFiltersEachColliderOfACompoundBody) {
  Ground(0, kGroundLayer);
  GameObject* bar = GameObject::Create("Bar");
  bar->transform().SetPosition({0, 1, 0});
  bar->AddComponent<Rigidbody>();
  GameObject* ends[2];
  for (int i = 0; i < 2; ++i) {
    ends[i] = GameObject::Create(i == 0 ? "Left" : "Right", &bar->transform());
    // The two ends share one Rigidbody but have different layers, so the filter has to look at the
    // collider's own object and not at the body's.
    ends[i]->SetLayer(i == 0 ? 3 : 4);
    ends[i]->transform().SetLocalPosition({i == 0 ? -1.0f : 1.0f, 0, 0});
    ends[i]->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  }
  Physics::IgnoreLayerCollision(4, kGroundLayer, true);
  Steps(150);
  // The left end rests on the ground; the right one passed through it and hangs below.
  EXPECT_NEAR(ends[0]->transform().position().y, 0.25f, 0.05f);
  EXPECT_LT(ends[1]->transform().position().y, -0.5f);
}

}  // namespace
