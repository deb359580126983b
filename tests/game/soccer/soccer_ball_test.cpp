// The ball: owners and their events, carrying and rolling, passes against strikes at the force of
// 5, the collision switch a moment after a strike, "Bounds" and "NetGoal".
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

using game::SoccerBall;
using testing_support::FakeCharacter;

// The collision pairs checked here belong to the physics world, not to one ball, so kicking or
// creating any ball can change what the next check reads.
class SoccerBallTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Layers::SetName(8, "Ground");
    engine::Layers::SetName(18, "SoccerBall");
    players = engine::GameObject::Create("PlayersManager")->AddComponent<game::PlayersManager>();
    mate = testing_support::MakeCharacter("Mate", {0, 0, 0});
    rival = testing_support::MakeCharacter("Rival", {5, 0, 0});
    players->mainPlayer.push_back(mate);
    players->enemies.push_back(rival);
    ball = MakeBall({0, 0.13f, 0});
    // The four owner signals append to one string, so a single comparison covers which events
    // came, how often and in what order.
    test::KeepForTest(
        ball->GetNewOwner.Subscribe([this](game::IPlayerControl* c) { events += "new:" + Name(c) + " "; }));
    test::KeepForTest(ball->GetNewPlayerOwner.Subscribe(
        [this](game::IPlayerControl* c) { events += "player:" + Name(c) + " "; }));
    test::KeepForTest(ball->GetNewNPCOwner.Subscribe(
        [this](game::IPlayerControl* c) { events += "npc:" + Name(c) + " "; }));
    test::KeepForTest(ball->LostOwner.Subscribe([this] { events += "lost "; }));
    test::KeepForTest(ball->Goal.Subscribe([this] { ++goals; }));
  }
  // Gravity is off, so a ball keeps the velocity it is given and its path is easy to compute.
  // SoccerBall is added last, when the body and collider are already on the object.
  static SoccerBall* MakeBall(glm::vec3 at) {
    auto* o = engine::GameObject::Create("Ball");
    o->SetLayer(SoccerBall::kBallLayer);
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetMass(0.4f);
    body->SetUseGravity(false);
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.13f);
    return o->AddComponent<SoccerBall>();
  }
  // The box measures 2 m along each axis, so a trigger centred at z = 3 spans z = 2 to 4. A ball
  // sent from z = 0 at 6 m/s touches it after about 0.31 s, within the 30 frames (0.5 s) the tests
  // run.
  static engine::GameObject* Trigger(const std::string& tag, glm::vec3 at) {
    auto* o = engine::GameObject::Create(tag);
    o->tag = tag;
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    return o;
  }
  static std::string Name(game::IPlayerControl* c) { return c ? c->transform().gameObject().name : "none"; }
  engine::Rigidbody& Body() { return *ball->GetComponent<engine::Rigidbody>(); }
  // Not the negation of BeforeStrike: if only some of the three layer pairs have switched, both
  // return false. A test that needs the untouched setting therefore asks for BeforeStrike.
  static bool AfterStrike() {
    return !engine::Physics::GetIgnoreLayerCollision(18, 30) &&
           !engine::Physics::GetIgnoreLayerCollision(18, 31) &&
           engine::Physics::GetIgnoreLayerCollision(18, 24);
  }
  static bool BeforeStrike() {
    return engine::Physics::GetIgnoreLayerCollision(18, 30) &&
           engine::Physics::GetIgnoreLayerCollision(18, 31) &&
           !engine::Physics::GetIgnoreLayerCollision(18, 24);
  }

  game::PlayersManager* players = nullptr;
  FakeCharacter* mate = nullptr;
  FakeCharacter* rival = nullptr;
  SoccerBall* ball = nullptr;
  std::string events;
  int goals = 0;
};

TEST_F(SoccerBallTest, EveryWriteOfTheOwnerRaisesItsEvents) {
  ball->SetOwner(mate);
  EXPECT_EQ(events, "new:Mate player:Mate ");
  EXPECT_TRUE(Body().isKinematic());
  events.clear();
  ball->SetOwner(rival);  // carrier to carrier: no release in between
  EXPECT_EQ(events, "new:Rival npc:Rival ");
  events.clear();
  ball->SetOwner(rival);  // the same carrier again
  EXPECT_EQ(events, "new:Rival npc:Rival ");
  events.clear();
  ball->SetOwner(nullptr);
  ball->SetOwner(nullptr);  // already free: released again
  EXPECT_EQ(events, "lost lost ");
  EXPECT_FALSE(Body().isKinematic());
  EXPECT_EQ(ball->owner(), nullptr);
}

TEST_F(SoccerBallTest, ACarriedBallSitsAboveTheCarryPointAndRollsTheWayItMoves) {
  ball->SetOwner(mate);
  Frames(1);
  // Repeats the anchor offset from MakeCharacter. Adding it in world space works because mate is
  // never turned.
  const glm::vec3 carry = mate->transform().position() + glm::vec3(0, 0, 0.3f);
  EXPECT_NEAR(glm::distance(ball->transform().position(), carry + glm::vec3(0, ball->YDelta, 0)), 0.0f,
              1e-5f);

  // Running up the pitch: the ball rolls forwards about the x axis at 500 degrees a second.
  ball->transform().SetRotation({1, 0, 0, 0});
  // Each frame sees one step of 0.1 m. The velocity expected below is 0.1, not 6, so the field
  // holds displacement per frame rather than per second.
  for (int i = 0; i < 10; ++i) {
    mate->transform().Translate({0, 0, 0.1f});
    Frames(1);
  }
  EXPECT_NEAR(ball->velocity.z, 0.1f, 1e-5f);
  const glm::quat spun = ball->transform().rotation();
  // Checked before the axis, since an unturned quaternion has no meaningful one. Ten frames at 500
  // degrees a second make about 83 degrees, less than a full turn, so the axis keeps its sign.
  EXPECT_GT(std::abs(glm::angle(spun)), 0.0f);
  EXPECT_NEAR(glm::axis(spun).x, 1.0f, 1e-3f);

  // Standing still: one frame more measures no displacement, and the ball stops spinning.
  Frames(2);
  EXPECT_EQ(ball->velocity, glm::vec3(0.0f));
  const glm::quat stopped = ball->transform().rotation();
  Frames(3);
  EXPECT_NEAR(glm::dot(stopped, ball->transform().rotation()), 1.0f, 1e-6f);
}

TEST_F(SoccerBallTest, AForceOfFiveIsAPassAndAboveItAStrike) {
  struct Case {
    float force;
    glm::vec3 impulse;  // what the kick gives the body
    bool strike;
  };
  const glm::vec3 right(1, 0, 0);
  // A pass adds 0.4 along z before scaling; a strike does not. With a mass of 0.4, force 5 gives
  // (5, 0, 2) / 0.4 = (12.5, 0, 5) m/s, and force 6 gives 15 m/s straight along x.
  const Case cases[] = {
      {3.0f, (right + glm::vec3(0, 0, 0.4f)) * 3.0f, false},
      {5.0f, (right + glm::vec3(0, 0, 0.4f)) * 5.0f, false},
      {6.0f, right * 6.0f, true},
  };
  for (const Case& c : cases) {
    SoccerBall* kicked = MakeBall({0, 5, 0});  // a new ball: collisions as before any strike
    ASSERT_TRUE(BeforeStrike());
    kicked->AddForce(right, c.force);
    Frames(2);
    auto& body = *kicked->GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(glm::distance(body.velocity(), c.impulse / 0.4f), 0.0f, 1e-3f) << c.force;
    // The switch comes 0.1 s of game time after a strike; a pass leaves the collisions alone.
    Frames(2);
    // Four frames are about 0.067 s, before the switch is due; the four that follow bring it to
    // 0.133 s, past it. Checking on both sides pins the delay as well as the outcome.
    EXPECT_TRUE(BeforeStrike()) << c.force;
    Frames(4);
    EXPECT_EQ(AfterStrike(), c.strike) << c.force;
    engine::GameObject::Destroy(&kicked->gameObject());
  }
}

TEST_F(SoccerBallTest, ACarriedBallIgnoresKicksAndANewBallUndoesTheStrikeSwitch) {
  ball->SetOwner(mate);
  ball->AddForce({0, 0, 1}, 6.0f);
  // Ten frames, about 0.17 s, outlast the delay, so a switch scheduled by the ignored kick would
  // show here.
  Frames(10);
  EXPECT_TRUE(BeforeStrike());
  EXPECT_EQ(Body().velocity(), glm::vec3(0.0f));

  ball->SetOwner(nullptr);
  ball->AddForce({0, 0, 1}, 6.0f);
  ball->AddForce({0, 0, 1}, 6.0f);  // two strikes within 0.1 s: two switches to the same setting
  Frames(10);
  EXPECT_TRUE(AfterStrike());
  MakeBall({3, 0, 0});
  // No frame runs after MakeBall, so the reset has to happen while the ball is being created.
  EXPECT_TRUE(BeforeStrike());
}

TEST_F(SoccerBallTest, AfterBoundsTheBallFallsThroughThePitchAndCannotBeCarried) {
  Trigger("Bounds", {0, 0.13f, 3});
  Body().SetVelocity({0, 0, 6});
  Frames(30);
  EXPECT_TRUE(ball->falling);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(18, 8));

  events.clear();
  // A falling ball still stores the character but raises only the release and leaves the body
  // dynamic. A non-null owner() therefore does not prove that the ball is carried.
  ball->SetOwner(mate);
  EXPECT_EQ(events, "lost ");
  EXPECT_FALSE(Body().isKinematic());
  EXPECT_EQ(ball->owner(), mate);
}

TEST_F(SoccerBallTest, TheNetReportsOneGoal) {
  engine::GameObject* net = Trigger("NetGoal", {0, 0.13f, 3});
  Body().SetVelocity({0, 0, 6});
  Frames(30);
  EXPECT_EQ(goals, 1);
  EXPECT_FALSE(net->activeSelf());
  // Bouncing out and in again: the net is off, nothing more is raised.
  Body().SetVelocity({0, 0, -12});
  // From about z = 3 the ball travels 6 m back in 0.5 s, leaving the box for z = -3, then covers
  // the same distance forwards and crosses the net's place again.
  Frames(30);
  Body().SetVelocity({0, 0, 12});
  Frames(30);
  EXPECT_EQ(goals, 1);
}

}  // namespace
