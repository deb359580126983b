// The attack on the real first level: who takes the ball, the run up the pitch, passes by taps,
// a free ball, and a defender's tackle.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/play/play_fixture.h"
#include "game/soccer/states/carry_point.h"
#include "support/kept_subscriptions.h"

namespace {

using testing_support::PlayTest;

// The ball's centre sits 0.24 above its carrier's carry point.
void ExpectCarried(const game::ISoccerBall& ball, const game::IPlayerControl* carrier) {
  ASSERT_EQ(ball.owner(), carrier);
  const glm::vec3 expected = game::CarryPoint(*carrier) + glm::vec3(0, 0.24f, 0);
  EXPECT_LT(glm::distance(ball.transform().position(), expected), 0.05f);
}

TEST_F(PlayTest, TheFootballerAtTheBallTakesItIsSelectedAndCarriesItUpThePitch) {
  StartLevel(1, 1);
  Frames(2);
  ASSERT_GE(team().size(), 2u);
  game::IPlayerControl* carrier = ball().owner();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(players()->selectedPlayer, carrier);
  EXPECT_EQ(combatStartedFrame, -1);  // taken while the intro still runs

  // Everybody waits until play begins.
  std::vector<glm::vec3> start;
  for (auto* c : team()) start.push_back(PositionOf(c));
  Frames(30);
  for (size_t i = 0; i < team().size(); ++i) EXPECT_LT(glm::distance(PositionOf(team()[i]), start[i]), 0.05f);

  RunUntilPlay();
  for (size_t i = 0; i < team().size(); ++i) start[i] = PositionOf(team()[i]);
  for (int i = 0; i < 45; ++i) {
    Frames(1);
    ExpectCarried(ball(), carrier);
  }
  for (size_t i = 0; i < team().size(); ++i) {
    const glm::vec3 moved = PositionOf(team()[i]) - start[i];
    EXPECT_GT(moved.z, 1.5f) << "footballer " << i << " runs up the pitch";
    EXPECT_LT(std::abs(moved.x), 0.2f) << "footballer " << i << " runs straight";
  }
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(PlayTest, ATapPassesToTheNextFootballerWhoTakesItAndATapWhileItFliesDoesNothing) {
  StartLevel(1, 1);
  RunUntilPlay();
  Frames(10);
  game::IPlayerControl* passer = ball().owner();
  game::IPlayerControl* receiver = team()[0] == passer ? team()[1] : team()[0];
  ASSERT_NE(passer, nullptr);

  // The tap acts in the frame it arrives: the selection moves and the carrier kicks.
  auto& input = engine::InputSystem::Get();
  const glm::vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  input.Push(engine::InputEvent::Down(centre));
  Frames(1);
  EXPECT_EQ(players()->selectedPlayer, receiver);
  EXPECT_EQ(ball().owner(), nullptr) << "the pass kicked in the frame of the press";
  const glm::vec3 kicked = ball().transform().position();
  input.Push(engine::InputEvent::Up(centre));
  Frames(1);
  EXPECT_GT(glm::distance(ball().transform().position(), kicked), 0.01f) << "the ball moved in the next step";

  // In flight nobody owns it, and a tap changes nothing.
  Tap();
  EXPECT_EQ(players()->selectedPlayer, receiver);

  RunUntil([&] { return ball().owner() != nullptr; }, 180);
  EXPECT_EQ(ball().owner(), receiver);
  EXPECT_EQ(defeats, 0);
  Frames(30);
  ExpectCarried(ball(), receiver);
  EXPECT_TRUE(log().Contains("We received pass"));
  EXPECT_TRUE(log().Contains("we made pass to right") || log().Contains("we made pass to left"));
}

TEST_F(PlayTest, ABallLeftFreeLosesAfterTwoAndAHalfSecondsOfGameTime) {
  StartLevel(1, 1);
  RunUntilPlay();
  Frames(5);
  // Released far out of everybody's reach.
  ball().SetOwner(nullptr);
  ball().transform().SetPosition({15.0f, 0.3f, -25.0f});
  const double released = engine::Time::time();
  RunUntil([&] { return defeats > 0; }, 400);
  EXPECT_NEAR(firstDefeatTime - released, 2.5, 2.0 / 60);
}

TEST_F(PlayTest, ADefenderTakingTheBallLosesAtOnceAndTheSideRunsOutAndStops) {
  StartLevel(1, 1);
  int defeatsWhenTaken = -1;
  test::KeepForTest(
      ball().GetNewNPCOwner.Subscribe([&](game::IPlayerControl*) { defeatsWhenTaken = defeats; }));
  RunUntilPlay();
  // Nobody taps: the defender in the carrier's lane takes the ball.
  RunUntil([&] { return defeatsWhenTaken >= 0; }, 900);
  EXPECT_EQ(defeatsWhenTaken, 1) << "the match rules raised Defeat as the defender took the ball";
  // The side learns of it on its next tick, and no shot ever starts.
  Frames(1);
  EXPECT_EQ(log().Count("Main Player lost the ball"), int(team().size()));
  EXPECT_EQ(log().Count("goal shoot action"), 0);

  // Within 1.5 s of delay and 1 s of slowing (real time) every footballer has stopped.
  Frames(int(2.7f * 60));
  std::vector<glm::vec3> now;
  for (auto* c : team()) now.push_back(PositionOf(c));
  Frames(20);
  for (size_t i = 0; i < team().size(); ++i)
    EXPECT_LT(glm::distance(PositionOf(team()[i]), now[i]), 0.05f) << "footballer " << i << " has stopped";
}

TEST_F(PlayTest, ACarrierPassesRightToATeamMateAtExactlyItsOwnX) {
  StartLevel(1, 1);
  RunUntilPlay();
  Frames(5);
  game::IPlayerControl* passer = ball().owner();
  game::IPlayerControl* receiver = team()[0] == passer ? team()[1] : team()[0];
  glm::vec3 p = PositionOf(receiver);
  p.x = PositionOf(passer).x;
  p.z -= 3.0f;
  receiver->transform().SetPosition(p);
  Tap();
  EXPECT_TRUE(log().Contains("pass to right"));
  EXPECT_FALSE(log().Contains("pass to left"));
}

TEST_F(PlayTest, ADefenderChasesOnlyOnceTheBallIsCloserThanTenAlongThePitch) {
  StartLevel(1, 1);
  Frames(2);  // the carrier stands with the ball through the intro
  game::IPlayerControl* defender = nullptr;
  for (auto* o : opponents())
    if (!o->animator()->HasParameter("Catch")) defender = o;
  ASSERT_NE(defender, nullptr);
  const float ballZ = ball().transform().position().z;
  glm::vec3 p = PositionOf(defender);
  p.z = ballZ + 10.0f;
  defender->transform().SetPosition(p);
  Frames(3);
  EXPECT_FALSE(log().Contains("Ball in the distance to track"));
  p.z = ballZ + 9.99f;
  defender->transform().SetPosition(p);
  Frames(2);
  EXPECT_TRUE(log().Contains("Ball in the distance to track"));
}

}  // namespace
