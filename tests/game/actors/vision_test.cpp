// What an actor's vision answers: ball requests on the real physics world, and the avoidance fan
// against characters, the ball's carrier and scenery.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/actor_vision.h"
#include "game/actors/fake_character.h"
#include "game/actors/i_ball_owner_source.h"
#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace {

using game::ActorVision;
using game::BallPerception;
using testing_support::FakeCharacter;

// Lets a test decide who has the ball by writing the field; null means nobody has it. The vision
// is given this one object, so a change of owner shows at its next look without binding anything
// again.
class FixedOwner : public game::IBallOwnerSource {
 public:
  game::IPlayerControl* owner = nullptr;
  game::IPlayerControl* BallOwner() const override { return owner; }
};

class VisionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Bound before the ActorVision component is added, so that the binding exists by the time the
    // vision needs it. The address of the fixture's own member goes in, which is how later writes
    // to owners.owner reach the vision.
    engine().rootContainer().BindInstance<game::IBallOwnerSource>(&owners);
    self = FakeCharacter::Create("Defender", {0, 0, 0}, true);
    // The actor's own body is on the same layer as the other characters' bodies. The cases that
    // expect no avoidance therefore also show that the fan does not count the actor itself as an
    // obstacle.
    Body(self->gameObject(), 24);
    vision = engine::GameObject::Create("ActorVision")->AddComponent<ActorVision>();
    vision->SetPlayerControl(self);
  }
  // A standing body; thin, so that only the rays aimed at it hit it.
  static void Body(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    auto* capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    // At 1.5 m a radius of 0.2 covers about 7.7 degrees to either side of its centre (asin of 0.2
    // / 1.5), so rays aimed further off than that pass by.
    capsule->SetRadius(0.2f);
  }
  engine::GameObject* Ball(glm::vec3 position) {
    auto* ball = engine::GameObject::Create("Ball");
    ball->SetLayer(18);
    ball->transform().SetPosition(position);
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.11f);
    return ball;
  }
  engine::GameObject* Wall(glm::vec3 position) {
    auto* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(23);
    wall->transform().SetPosition(position);
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 2, 0.3f});
    return wall;
  }
  // Asks the ball perception and counts the answers and what they held.
  void AskForTheBall(std::vector<size_t>& answers) {
    // The callback keeps a reference to the vector until the request is answered or dropped, so
    // the vector must outlive the next ProcessRequests. Just the size is stored, not the span.
    vision->Filter<BallPerception>(
        [&answers](std::span<engine::Collider* const> seen) { answers.push_back(seen.size()); });
  }

  FixedOwner owners;
  FakeCharacter* self = nullptr;
  ActorVision* vision = nullptr;
};

TEST_F(VisionTest, BallRequestsAreAnsweredOnceAndDroppedWhenNothingIsSeen) {
  std::vector<size_t> first, second;
  AskForTheBall(first);
  vision->ProcessRequests();
  EXPECT_TRUE(first.empty());  // no ball: dropped without a call

  Ball({0, 0.3f, 1.1f});
  vision->ProcessRequests();
  EXPECT_TRUE(first.empty());  // not asked again, so not answered

  AskForTheBall(first);
  AskForTheBall(second);
  vision->ProcessRequests();
  // A second pass with no new request: if answered requests stayed queued, each vector would now
  // hold two entries instead of one.
  vision->ProcessRequests();
  EXPECT_THAT(first, testing::ElementsAre(1u));  // both asked in one frame, both answered once
  EXPECT_THAT(second, testing::ElementsAre(1u));
}

// Along z the ball is 0.6 m past the one metre point at 1.6 and 0.3 m past it at 1.3, so the two
// positions bracket the reach without fixing its exact value.
TEST_F(VisionTest, TheBallIsSeenOnlyNearThePointAMetreInFront) {
  auto* ball = Ball({0, 0.3f, 1.6f});
  std::vector<size_t> answers;
  AskForTheBall(answers);
  vision->ProcessRequests();
  EXPECT_TRUE(answers.empty());
  ball->transform().SetPosition({0, 0.3f, 1.3f});
  // A new request is needed because the pass that saw nothing dropped the first one. The final
  // count of one comes from this request alone.
  AskForTheBall(answers);
  vision->ProcessRequests();
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(VisionTest, AFilterOnAPerceptionTheVisionLacksIsLogged) {
  class Hearing : public game::IPerception {
    std::span<engine::Collider* const> Tick() override { return {}; }
  };
  // FAIL in the callback turns any answer into a test failure; a missing perception has to end in
  // the log line and nothing else.
  vision->Filter<Hearing>([](std::span<engine::Collider* const>) { FAIL(); });
  vision->ProcessRequests();
  EXPECT_TRUE(log().Contains("No perception with type Hearing found in this Actor"));
}

TEST_F(VisionTest, AvoidanceFan) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool character;  // a character's body, else scenery without a body
    bool carrier;
    bool avoiding;
    // Compared just for the cases that avoid; the 0 in the other rows is a filler, since the
    // strength is not reset when nothing is hit.
    float multiplier;
  } cases[] = {
      {"character straight ahead", {0, 0, 1.5f}, true, false, true, 200},
      {"the ball's carrier straight ahead", {0, 0, 1.5f}, true, true, false, 0},
      {"wall straight ahead", {0, 0, 1.5f}, false, false, true, 100},
      {"character only at 90 degrees right", {1.5f, 0, 0}, true, false, false, 0},
      {"character 90 degrees left", {-1.5f, 0, 0}, true, false, true, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* obstacle;
    if (c.character) {
      FakeCharacter* other = FakeCharacter::Create("Other", c.at, true);
      Body(other->gameObject(), 24);
      obstacle = &other->gameObject();
      // Both branches write the owner, so the carrier of one case is not taken for the carrier in
      // the next.
      owners.owner = c.carrier ? other : nullptr;
    } else {
      obstacle = Wall(c.at);
      owners.owner = nullptr;
    }
    vision->CastAvoidanceFan();
    EXPECT_EQ(vision->avoiding(), c.avoiding);
    if (c.avoiding) {
      EXPECT_NEAR(vision->avoidMultiplier(), c.multiplier, 1e-3);
    }
    engine::GameObject::Destroy(obstacle);
    // Runs a frame after the destroy so that the old obstacle is gone before the next case casts
    // its rays.
    Frames(1);
  }
}

TEST_F(VisionTest, WithoutAHitTheLastStrengthStays) {
  auto* wall = Wall({0, 0, 1.5f});
  vision->CastAvoidanceFan();
  ASSERT_TRUE(vision->avoiding());
  engine::GameObject::Destroy(wall);
  Frames(1);
  vision->CastAvoidanceFan();
  EXPECT_FALSE(vision->avoiding());
  // The 100 left by the wall is still there although nothing is hit, so a reader of the multiplier
  // has to look at avoiding() first.
  EXPECT_NEAR(vision->avoidMultiplier(), 100.0f, 1e-3);
}

}  // namespace
