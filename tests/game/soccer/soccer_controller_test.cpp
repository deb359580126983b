// The match rules: the free-ball and shot timers in game time, an opponent's interception, goals,
// the saved sound setting muting the ball, and the defenders' fades in real time.
#include <memory>

#include <gtest/gtest.h>

#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/soccer_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/di/container.h"
#include "platform/render/material.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

using game::SoccerController;
using testing_support::FakeBall;

class SavedData : public game::IGameDataControl {
 public:
  game::PlayerPrefsData& GetPlayerPrefsData() override { return data; }
  game::PlayerPrefsData data = game::PlayerPrefsData::Defaults();
};

class SoccerControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().rootContainer().BindInstance<game::IGameDataControl>(&saved);
    material = std::make_shared<engine::Material>(glm::vec4(0.8f, 0.1f, 0.1f, 0.5f));
    auto* o = engine::GameObject::Create("SoccerController");
    o->SetActive(false);
    rules = o->AddComponent<SoccerController>();
    rules->_materials.push_back(material);
    o->SetActive(true);
    test::KeepForTest(rules->Goal.Subscribe([this] { ++goals; }));
    test::KeepForTest(rules->Defeat.Subscribe([this] { ++defeats; }));
    ball = engine::GameObject::Create("Ball")->AddComponent<FakeBall>();
    mate = testing_support::MakeCharacter("Mate", {0, 0, 0});
  }
  // Frames at 60 per second until the first Defeat; the number of frames run.
  int FramesUntilDefeat(int max) {
    for (int i = 1; i <= max; ++i) {
      Frames(1);
      if (defeats > 0) return i;
    }
    return -1;
  }

  SavedData saved;
  std::shared_ptr<engine::Material> material;
  SoccerController* rules = nullptr;
  FakeBall* ball = nullptr;
  testing_support::FakeCharacter* mate = nullptr;
  int goals = 0, defeats = 0;
};

TEST_F(SoccerControllerTest, NothingCountsBeforeTheBallIsSet) {
  Frames(300);
  EXPECT_EQ(defeats, 0);
  EXPECT_EQ(rules->l, 0.0f);
}

TEST_F(SoccerControllerTest, AFreeBallLosesOnceAfterTwoAndAHalfSeconds) {
  rules->SetSoccerBall(ball);
  // 2.5 s at 60 frames a second: the first frame past 150 frames' worth.
  const int frame = FramesUntilDefeat(200);
  EXPECT_GE(frame, 150);
  EXPECT_LE(frame, 151);
  Frames(300);
  EXPECT_EQ(defeats, 1);  // the ball lying free for longer loses nothing more
  EXPECT_TRUE(rules->decided());
}

// Whatever ends the attempt first is its outcome; nothing after it is raised.
TEST_F(SoccerControllerTest, TheFirstOutcomeStands) {
  enum Step { Interception, MissedShot, NetGoal, FreeBall };
  struct Case {
    const char* name;
    Step first, later;
    int goals, defeats;
  };
  const Case cases[] = {
      {"interception, then a goal", Interception, NetGoal, 0, 1},
      {"missed shot, then a late goal", MissedShot, NetGoal, 0, 1},
      {"goal, then an interception", NetGoal, Interception, 1, 0},
      {"goal, then the ball lies free", NetGoal, FreeBall, 1, 0},
  };
  auto run = [&](Step step) {
    switch (step) {
      case Interception:
        ball->GetNewNPCOwner.Invoke(mate);
        break;
      case MissedShot:
        rules->OnSoccerStrike();
        Frames(125);
        break;
      case NetGoal:
        ball->Goal.Invoke();
        break;
      case FreeBall:
        Frames(200);
        break;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    goals = defeats = 0;
    SetUp();
    rules->SetSoccerBall(ball);
    run(c.first);
    run(c.later);
    Frames(200);
    EXPECT_EQ(goals, c.goals);
    EXPECT_EQ(defeats, c.defeats);
  }
}

TEST_F(SoccerControllerTest, ABallTakenBackWithinTheTimeResetsTheCount) {
  rules->SetSoccerBall(ball);
  Frames(144);  // 2.4 s free
  ball->SetOwner(mate);
  Frames(1);
  EXPECT_EQ(rules->l, 0.0f);
  ball->SetOwner(nullptr);
  Frames(144);
  EXPECT_EQ(defeats, 0);
}

TEST_F(SoccerControllerTest, AnOpponentTakingTheBallLosesAtOnce) {
  rules->SetSoccerBall(ball);
  ball->GetNewNPCOwner.Invoke(mate);
  EXPECT_EQ(defeats, 1);
}

TEST_F(SoccerControllerTest, AGoalWithinTheShotWinsAndNothingElseFollows) {
  rules->SetSoccerBall(ball);
  ball->SetOwner(mate);
  rules->OnSoccerStrike();
  rules->StrikeStarted();
  EXPECT_EQ(rules->StrikedPlayerControl(), mate);
  ball->SetOwner(nullptr);
  Frames(90);  // 1.5 s of flight
  ball->Goal.Invoke();
  EXPECT_EQ(goals, 1);
  EXPECT_TRUE(rules->goal);
  EXPECT_FALSE(rules->striked);
  Frames(400);  // the ball lies free in the net: a goal stops both timers
  EXPECT_EQ(defeats, 0);
}

TEST_F(SoccerControllerTest, AShotThatDoesNotScoreLosesAfterTwoSecondsOfGameTime) {
  rules->SetSoccerBall(ball);
  rules->OnSoccerStrike();
  const int frame = FramesUntilDefeat(200);
  EXPECT_GE(frame, 120);
  EXPECT_LE(frame, 121);
  EXPECT_FALSE(rules->striked);
}

TEST_F(SoccerControllerTest, ASecondStrikeCallKeepsTheShotsCount) {
  rules->SetSoccerBall(ball);
  ball->SetOwner(mate);
  rules->OnSoccerStrike();
  Frames(100);
  rules->OnSoccerStrike();
  const int frame = FramesUntilDefeat(30);  // 120 frames after the first call
  EXPECT_GE(frame, 20);
  EXPECT_LE(frame, 21);
}

TEST_F(SoccerControllerTest, InSlowMotionTheShotLastsLongerInRealTime) {
  rules->SetSoccerBall(ball);
  ball->SetOwner(mate);  // carried: only the shot timer counts
  engine::Time::SetTimeScale(0.07f);
  rules->OnSoccerStrike();
  Frames(60 * 28);
  EXPECT_EQ(defeats, 0);
  Frames(60);  // 2.0 / 0.07 = 28.6 s
  EXPECT_EQ(defeats, 1);
}

TEST_F(SoccerControllerTest, TheSavedSoundSettingMutesTheBallForTheWholeAttempt) {
  saved.data.sound = 0;
  rules->SetSoccerBall(ball);
  EXPECT_TRUE(ball->MuteSound());
  saved.data.sound = 1;
  Frames(1);
  EXPECT_TRUE(ball->MuteSound());

  auto* other = engine::GameObject::Create("Other")->AddComponent<FakeBall>();
  rules->SetSoccerBall(other);
  EXPECT_FALSE(other->MuteSound());
}

TEST_F(SoccerControllerTest, DefendersFadeOutAtTheKickAndBackInFourSecondsAfterTheShot) {
  EXPECT_FLOAT_EQ(material->color().a, 1.0f);  // made opaque at start
  ASSERT_EQ(rules->initialColors.size(), 1u);
  EXPECT_FLOAT_EQ(rules->initialColors[0].a, 0.5f);
  rules->SetSoccerBall(ball);
  engine::Time::SetTimeScale(0.07f);  // the fades run in real time
  rules->OnSoccerStrike();
  rules->StrikeStarted();
  Frames(61);
  EXPECT_NEAR(material->color().a, 0.0f, 1e-4f);
  Frames(60 * 4);  // 4 s after the strike the fade back begins; 1 s later it is done
  EXPECT_NEAR(material->color().a, 0.5f, 1e-4f);
  EXPECT_NEAR(material->color().r, 0.8f, 1e-4f);
}

}  // namespace
