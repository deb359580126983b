#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "physics_fixture.h"
#include "platform/core/bounds.h"
#include "platform/physics/mesh_collider.h"

using engine::GameObject;
using engine::Rigidbody;
using physics_test::Count;
using physics_test::PhysicsTest;
using physics_test::Recorder;

namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, BodyPassingThroughReportsEnterThenStaysThenExitOnBothSides) {
  GameObject* trigger = StaticBox({0, 0, 0}, {2, 2, 2}, 0, true, "Trigger");
  Record(trigger, calls);
  GameObject* ball = Ball({-3, 0, 0}, 0.25f);
  Record(ball, calls);
  Body(ball).SetUseGravity(false);
  Body(ball).SetVelocity({5, 0, 0});
  Steps(100);

  ASSERT_GE(calls.size(), 4u);
  // The trigger has the lower collider id: its side hears each event first.
  EXPECT_EQ(calls[0], "Trigger enter Ball");
  EXPECT_EQ(calls[1], "Ball enter Trigger");
  EXPECT_EQ(calls[calls.size() - 2], "Trigger exit Ball");
  EXPECT_EQ(calls[calls.size() - 1], "Ball exit Trigger");
  const int stays = Count(calls, "Trigger stay Ball");
  EXPECT_EQ(stays, Count(calls, "Ball stay Trigger"));
  EXPECT_EQ(int(calls.size()), 4 + 2 * stays);
  EXPECT_GE(stays, 20);  // 2.5 m of overlap at 0.1 m per step
  EXPECT_LE(stays, 27);
  for (size_t i = 2; i + 2 < calls.size(); ++i)
    EXPECT_NE(calls[i].find(" stay "), std::string::npos) << calls[i];
}

TEST_F(TriggerTest, CallbacksReachTheColliderObjectAndTheBodyObjectOnce) {
  GameObject* trigger = StaticBox({0, 0, 0}, {2, 2, 2}, 0, true, "Trigger");
  Record(trigger, calls);
  // A body whose collider sits on a child, and one whose collider is on the body's own object.
  GameObject* root = GameObject::Create("Root");
  root->transform().SetPosition({0, 0, 0});
  root->AddComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* child = GameObject::Create("Child", &root->transform());
  child->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  Record(root, calls);
  Record(child, calls);
  GameObject* ball = Ball({0.5f, 0, 0}, 0.2f);
  Body(ball).SetUseGravity(false);
  Record(ball, calls);
  Steps(1);
  EXPECT_EQ(Count(calls, "Root enter Trigger"), 1);
  EXPECT_EQ(Count(calls, "Child enter Trigger"), 1);
  EXPECT_EQ(Count(calls, "Trigger enter Child"), 1);
  EXPECT_EQ(Count(calls, "Ball enter Trigger"), 1);  // collider and body on one object: once
  EXPECT_EQ(Count(calls, "Trigger enter Ball"), 1);
  EXPECT_EQ(calls.size(), 5u);
}

enum class Removal { DisableCollider, DeactivateObject, DestroyObject };

class TriggerRemovalTest : public PhysicsTest, public testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemovalTest, ColliderLeavingTheWorldInsideATriggerGetsAnExitAndNothingMore) {
  GameObject* trigger = StaticBox({0, 0, 0}, {2, 2, 2}, 0, true, "Trigger");
  Record(trigger, calls);
  GameObject* ball = Ball({0, 0, 0}, 0.25f);
  Body(ball).SetUseGravity(false);
  Record(ball, calls);
  Steps(3);
  ASSERT_EQ(Count(calls, "Trigger enter Ball"), 1);
  calls.clear();

  switch (GetParam()) {
    case Removal::DisableCollider:
      ball->GetComponent<engine::SphereCollider>()->SetEnabled(false);
      // Synchronous: the collider's own object is still active, so it hears its exit too.
      EXPECT_EQ(calls, (std::vector<std::string>{"Trigger exit Ball", "Ball exit Trigger"}));
      break;
    case Removal::DeactivateObject:
      ball->SetActive(false);
      EXPECT_EQ(calls, (std::vector<std::string>{"Trigger exit Ball"}));
      break;
    case Removal::DestroyObject:
      GameObject::Destroy(ball);
      Steps(1);  // destruction happens at the end of the frame
      EXPECT_EQ(Count(calls, "Trigger exit Ball"), 1);
      break;
  }
  calls.clear();
  Steps(10);
  EXPECT_TRUE(calls.empty()) << calls.front();
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerRemovalTest,
                         testing::Values(Removal::DisableCollider, Removal::DeactivateObject,
                                         Removal::DestroyObject));

TEST_F(TriggerTest, HandlerThatDisablesTheOtherColliderDuringDispatchEndsThePairCleanly) {
  struct Net : Recorder {
    void OnTriggerEnter(engine::Collider& other) override {
      Recorder::OnTriggerEnter(other);
      gameObject().SetActive(false);  // like a goal net reporting one goal
    }
  };
  GameObject* net = StaticBox({0, 0, 0}, {2, 2, 2}, 0, true, "Net");
  net->AddComponent<Net>()->log = &calls;
  GameObject* ball = Ball({-2, 0, 0}, 0.25f);
  Body(ball).SetUseGravity(false);
  Body(ball).SetVelocity({5, 0, 0});
  Record(ball, calls);
  Steps(40);
  EXPECT_EQ(calls, (std::vector<std::string>{"Net enter Ball", "Ball enter Net", "Ball exit Net"}));
}

TEST_F(TriggerTest, ContactBeginReportsTheOtherColliderBodyNormalAndSpeedOnce) {
  GameObject* ground = Ground();
  Recorder* g = Record(ground, calls);
  GameObject* ball = Ball({0, 3, 0});
  Recorder* b = Record(ball, calls);
  Steps(120);
  ASSERT_EQ(b->contacts.size(), 1u);
  ASSERT_EQ(g->contacts.size(), 1u);
  const engine::Contact& fromBall = b->contacts[0];
  EXPECT_EQ(fromBall.collider, ground->GetComponent<engine::Collider>());
  EXPECT_EQ(fromBall.rigidbody, nullptr);
  EXPECT_EQ(&fromBall.gameObject(), ground);
  EXPECT_NEAR(fromBall.normal.y, 1.0f, 1e-3f);    // from the ground towards the ball
  EXPECT_LT(fromBall.relativeVelocity.y, -6.0f);  // fell about 2.5 m
  EXPECT_GE(fromBall.pointCount, 1);
  EXPECT_NEAR(fromBall.points[0].point.y, 0.0f, 0.1f);  // it sank a little in the impact step
  const engine::Contact& fromGround = g->contacts[0];
  EXPECT_EQ(fromGround.rigidbody, &Body(ball));
  EXPECT_EQ(&fromGround.gameObject(), ball);
  EXPECT_NEAR(fromGround.normal.y, -1.0f, 1e-3f);
  EXPECT_GT(fromGround.relativeVelocity.y, 6.0f);
}

}  // namespace

namespace {

TEST_F(TriggerTest, TriggerOnAMovingBodyFollowsItThroughAStaticCollider) {
  StaticBox({0, 0, 0}, {1, 1, 1}, 0, false, "Post");
  // The runner passes 2 m beside the post; its sensor, 2 m to its side, runs through it.
  GameObject* runner = GameObject::Create("Runner");
  runner->transform().SetPosition({-5, 0, -2});
  auto* rb = runner->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  runner->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  GameObject* sensor = GameObject::Create("Sensor", &runner->transform());
  sensor->transform().SetLocalPosition({0, 0, 2});
  auto* sphere = sensor->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.3f);
  sphere->SetIsTrigger(true);
  Record(runner, calls);
  rb->SetVelocity({5, 0, 0});
  Steps(30);
  const glm::vec3 at = sensor->transform().position();
  EXPECT_NEAR(glm::distance(sphere->bounds().center, at), 0.0f, 1e-4f);
  EXPECT_EQ(engine::Physics::OverlapSphere(at, 0.05f).size(), 1u);
  Steps(70);
  EXPECT_EQ(Count(calls, "Runner enter Post"), 1);
  EXPECT_EQ(Count(calls, "Runner exit Post"), 1);
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);  // a trigger does not collide
  EXPECT_GT(runner->transform().position().x, 4.0f);
}

}  // namespace

namespace {

TEST_F(TriggerTest, KinematicBodyMovedByItsObjectEntersAndLeavesAStaticTrigger) {
  StaticBox({0, 0, 0}, {1, 1, 1}, 0, true, "Bounds");
  GameObject* ball = Ball({-3, 0, 0}, 0.2f);
  Body(ball).SetIsKinematic(true);
  Record(ball, calls);
  for (int i = 0; i < 60; ++i) {
    ball->transform().Translate({0.1f, 0, 0}, engine::Space::World);
    Steps(1);
  }
  EXPECT_EQ(Count(calls, "Ball enter Bounds"), 1);
  EXPECT_EQ(Count(calls, "Ball exit Bounds"), 1);
  EXPECT_GE(Count(calls, "Ball stay Bounds"), 8);
}

}  // namespace

namespace {

// A mesh trigger whose mesh is built by code after the collider exists (a melee swing's wedge).
TEST_F(TriggerTest, MeshTriggerTouchesNothingUntilItsMeshIsSetThenDetects) {
  GameObject* ball = Ball({0.3f, 0.3f, 0.3f}, 0.2f);
  Body(ball).SetUseGravity(false);
  GameObject* wedge = GameObject::Create("Wedge");
  auto* mesh = wedge->AddComponent<engine::MeshCollider>();
  mesh->SetConvex(true);
  mesh->SetIsTrigger(true);
  Record(wedge, calls);
  Steps(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log().Errors().empty());

  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}});
  Steps(2);
  EXPECT_EQ(Count(calls, "Wedge enter Ball"), 1);
}

}  // namespace

namespace {

// Whether a kinematic shape next to a 2 m box trigger touches it: deep inside, across a face,
// within and beyond the 5 mm of touching, by the edge of a turned box, and a box beside a box.
TEST_F(TriggerTest, KinematicShapesTouchATriggerExactlyWhereTheyReachIt) {
  struct Case {
    const char* name;
    bool sphere;
    glm::vec3 at;
    float triggerYaw;
    bool touches;
  };
  const Case cases[] = {
      {"ball deep inside", true, {0, 0, 0}, 0, true},
      {"ball across a face", true, {1.1f, 0, 0}, 0, true},
      {"ball 3 mm off a face", true, {1.203f, 0, 0}, 0, true},
      {"ball 2 cm off a face", true, {1.22f, 0, 0}, 0, false},
      {"ball into a turned box's edge", true, {1.58f, 0, 0}, 45, true},
      {"ball 4 cm off a turned box's edge", true, {1.64f, 0, 0}, 45, false},
      {"box across a face", false, {1.15f, 0.5f, 0}, 0, true},
      {"box 5 cm off a face", false, {1.25f, 0.5f, 0}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    GameObject* trigger = StaticBox({0, 0, 0}, {2, 2, 2}, 0, true, "Zone");
    trigger->transform().SetLocalEulerAngles({0, c.triggerYaw, 0});
    GameObject* shape = nullptr;
    if (c.sphere) {
      shape = Ball(c.at, 0.2f);
    } else {
      shape = GameObject::Create("Ball");
      shape->transform().SetPosition(c.at);
      shape->AddComponent<Rigidbody>();
      shape->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    }
    Body(shape).SetIsKinematic(true);
    Record(shape, log);
    Steps(2);
    EXPECT_EQ(Count(log, "Ball enter Zone"), c.touches ? 1 : 0);
    GameObject::Destroy(trigger);
    GameObject::Destroy(shape);
    Steps(1);
  }
}

}  // namespace

namespace {

// A sleeping kinematic body is not refreshed while it rests, and wakes when its object is moved:
// it still enters a trigger it is moved into.
TEST_F(TriggerTest, ASleepingKinematicBodyWakesWhenMovedAndEntersATrigger) {
  StaticBox({0, 0, 0}, {1, 1, 1}, 0, true, "Bounds");
  GameObject* ball = Ball({-3, 0, 0}, 0.2f);
  Body(ball).SetIsKinematic(true);
  Record(ball, calls);
  Steps(1);
  Body(ball).Sleep();
  Steps(2);
  EXPECT_TRUE(Body(ball).IsSleeping());
  ball->transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_FALSE(Body(ball).IsSleeping());
  EXPECT_EQ(Count(calls, "Ball enter Bounds"), 1);
}

}  // namespace
