// Steering by a move vector: the angle, the turn, the run and its animation, and the aim target.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/actors/actor_locomotion.h"
#include "game/actors/fake_character.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using game::ActorLocomotion;
using testing_support::FakeCharacter;

// The angle runs counter-clockwise from p1 to p2, both seen from o, with x to the right and y up,
// and stays in 0 to 360. From (0,1), a quarter turn to (-1,0) gives 90, while (1,0) gives 270 and
// not -90. Lengths do not count, as (0,3) to (-2,2) gives 45. In the sixth case subtracting o =
// (0,1) leaves (1,0) and (0,1), so 90.
TEST(Angle360Test, DegreesFromTheFirstDirectionToTheSecond) {
  struct Case {
    glm::vec2 p1, p2, o;
    float degrees;
  } cases[] = {
      {{0, 1}, {-1, 0}, {0, 0}, 90},  {{0, 1}, {1, 0}, {0, 0}, 270}, {{0, 1}, {0, 1}, {0, 0}, 0},
      {{0, 1}, {0, -1}, {0, 0}, 180}, {{0, 3}, {-2, 2}, {0, 0}, 45}, {{1, 1}, {0, 2}, {0, 1}, 90},
      {{1, 1}, {2, 0}, {1, 0}, 270},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ActorLocomotion::Angle360(c.p1, c.p2, c.o), c.degrees, 1e-3)
        << c.p1.x << "," << c.p1.y << " " << c.p2.x << "," << c.p2.y << " o " << c.o.x << "," << c.o.y;
}

// The locomotion sits on an object of its own and reaches the character through SetPlayerControl,
// so the tests read the results from the character.
class LocomotionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    character = FakeCharacter::Create("Character", {}, true);
    locomotion = engine::GameObject::Create("ActorLocomotion")->AddComponent<ActorLocomotion>();
    locomotion->SetPlayerControl(character);
  }
  glm::vec3 Facing() const { return character->transform().forward(); }
  glm::vec3 Velocity() const { return character->rigidBody()->velocity(); }

  FakeCharacter* character = nullptr;
  ActorLocomotion* locomotion = nullptr;
};

// The vector's x goes to world x and its y to world z. One character runs through the cases in
// turn, so each turn starts from the facing the case before it left.
TEST_F(LocomotionTest, AMoveVectorTurnsAndRunsAtTheAttributeSpeedWhateverItsLength) {
  struct Case {
    glm::vec2 v;
    glm::vec3 facing;
    float yaw, velocityZ;
  } cases[] = {
      {{1, 0}, {1, 0, 0}, 90, 100},
      {{0, -1}, {0, 0, -1}, 180, 100},
      {{0, 0.5f}, {0, 0, 1}, 0, 50},
      {{-2, 0}, {-1, 0, 0}, 270, 200},
  };
  for (const Case& c : cases) {
    locomotion->SetMoveVector(c.v);
    const glm::vec3 f = Facing();
    EXPECT_NEAR(glm::distance(f, c.facing), 0.0f, 1e-4) << c.v.x << "," << c.v.y;
    // atan2(x, z) measures from +z towards +x, so facing (1,0,0) gives 90. Facing (-1,0,0) gives
    // -90, which the next line folds to 270.
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), c.yaw, 1e-2);
    // The vector's length has no say in the speed: (0, 0.5) runs as fast as (1, 0).
    EXPECT_NEAR(glm::distance(Velocity(), c.facing * character->speed), 0.0f, 1e-4);
    EXPECT_TRUE(character->bools["Move"]);
    EXPECT_FLOAT_EQ(character->floats["Velocity X"], 0.0f);
    // The animation does get the length, times 100 and without a clamp: 0.5 gives 50 and 2 gives
    // 200.
    EXPECT_FLOAT_EQ(character->floats["Velocity Z"], c.velocityZ);
  }
}

TEST_F(LocomotionTest, AZeroVectorChangesNothing) {
  locomotion->SetMoveVector({1, 0});
  // Emptied so that a single write by the zero vector would show up below.
  character->floats.clear();
  character->bools.clear();
  locomotion->SetMoveVector({0, 0});
  EXPECT_NEAR(glm::distance(Facing(), glm::vec3(1, 0, 0)), 0.0f, 1e-4);
  // The character is still running: a zero vector is no stop, which takes HoldMoveVector.
  EXPECT_NEAR(glm::distance(Velocity(), glm::vec3(character->speed, 0, 0)), 0.0f, 1e-4);
  EXPECT_TRUE(character->floats.empty());
  EXPECT_TRUE(character->bools.empty());
}

TEST_F(LocomotionTest, TheSpeedModifierAndHolding) {
  locomotion->SlowDown(25);
  locomotion->SetMoveVector({0, 1});
  EXPECT_NEAR(Velocity().z, character->speed * 0.75f, 1e-4);
  // The percentages do not add up across calls: after a slowdown of 25, speeding up by 50 gives
  // 1.5 times the attribute speed, not 1.25.
  locomotion->SpeedUp(50);
  locomotion->SetMoveVector({0, 1});
  EXPECT_NEAR(Velocity().z, character->speed * 1.5f, 1e-4);
  locomotion->ResetSpeed();
  locomotion->SetMoveVector({0, 1});
  EXPECT_NEAR(Velocity().z, character->speed, 1e-4);

  locomotion->HoldMoveVector();
  EXPECT_FALSE(character->bools["Move"]);
  EXPECT_FLOAT_EQ(character->floats["Velocity Z"], 0.0f);
  EXPECT_EQ(Velocity(), glm::vec3(0.0f));
}

TEST_F(LocomotionTest, ACharacterWithoutSpeedStandsAndTheErrorIsLoggedOnce) {
  character->hasSpeed = false;
  locomotion->SetMoveVector({0, 1});
  // A second move with the speed still absent must not log again, hence the count of one below.
  locomotion->SetMoveVector({1, 0});
  EXPECT_EQ(Velocity(), glm::vec3(0.0f));
  EXPECT_EQ(log().Errors().size(), 1u);
  EXPECT_TRUE(log().Contains("Attribute model doesn't contain requested attrName field speed"));
}

TEST_F(LocomotionTest, TheTargetMovesTheAimingAnchorAndAimPointsTheSolverAtIt) {
  auto* anchor = engine::GameObject::Create("AimingLocator", &character->transform());
  character->anchors["AimingLocator"] = &anchor->transform();
  auto* ik = character->gameObject().AddComponent<engine::animation::AimIK>();
  // Switched off first, so that the enabled state seen later comes from SetAim.
  ik->SetEnabled(false);

  locomotion->SetTarget({3, 1, 20});
  EXPECT_EQ(anchor->transform().position(), glm::vec3(3, 1, 20));
  locomotion->SetAim(true);
  EXPECT_TRUE(ik->enabled());
  // The solver holds the anchor's transform and not a copied point, so moving the anchor moves the
  // aim.
  EXPECT_EQ(ik->target(), &anchor->transform());
  locomotion->SetAim(false);
  EXPECT_FALSE(ik->enabled());
}

}  // namespace
