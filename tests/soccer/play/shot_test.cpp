// The shot on the real first level: good taps take the side past the defender into the penalty
// field; the marker is dragged over the goal in slow motion; the ball flies to it while the keeper
// dives. Won when aimed away from the dive, lost when aimed wide; the order of the shot's calls,
// the slow motion, the camera, and everybody turning to watch.
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/ui/rect_transform.h"
#include "soccer/camera/camera_controller.h"
#include "soccer/input/ui_aim_drag.h"
#include "soccer/play/play_fixture.h"
#include "soccer/soccer/net_goal_collider.h"

namespace {

using testing_support::PlayTest;

class ShotTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    StartLevel(1, 1);
    rules()->OnSoccerStrikeEvent.Subscribe([this] {
      calls.push_back("OnSoccerStrike");
      if (shotBegan < 0) shotBegan = engine::Time::time();
    });
    rules()->StrikeStartedEvent.Subscribe([this] {
      calls.push_back("StrikeStarted");
      strikeStartedRealTime = engine::Time::unscaledTime();
    });
    ball().LostOwner.Subscribe([this] {
      if (!calls.empty() && calls.back() == "StrikeStarted") {
        calls.push_back("kick");
        kickRealTime = engine::Time::unscaledTime();
      }
    });
  }

  game::IPlayerControl* Keeper() const {
    for (auto* c : opponents())
      if (c->animator() && c->animator()->HasParameter("DivingSaveLeft")) return c;
    return nullptr;
  }

  // Taps whenever an opponent stands in the carrier's way, until the shot begins.
  void AttackWithGoodTaps() {
    RunUntilPlay();
    game::IPlayerControl* tappedFor = nullptr;
    RunUntil(
        [&] {
          if (shotBegan >= 0 || defeats > 0) return true;
          game::IPlayerControl* carrier = ball().owner();
          if (!carrier || carrier == tappedFor) return false;
          const glm::vec3 p = PositionOf(carrier);
          for (auto* o : opponents()) {
            if (o == Keeper()) continue;
            const glm::vec3 d = PositionOf(o) - p;
            if (d.z > -0.5f && d.z < 5.0f && std::abs(d.x) < 2.5f) {
              tappedFor = carrier;
              Tap();
              break;
            }
          }
          return false;
        },
        1200);
    ASSERT_EQ(defeats, 0) << "the side lost the ball on the way";
    ASSERT_GE(shotBegan, 0.0);
  }

  // Drags the marker until the point under it on the goal plane is `goalPoint` (x, y on the plane).
  void DragMarkerTo(glm::vec2 goalPoint) {
    auto* marker = engine::GameObject::FindObjectOfType<game::UIAimDrag>(true);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->gameObject().activeInHierarchy()) << "the marker shows during the shot";
    const float planeZ =
        engine::GameObject::FindObjectOfType<game::NetGoalCollider>()->transform().position().z;
    const glm::vec3 target{goalPoint.x, goalPoint.y, planeZ};
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(target);
    const glm::vec2 from = marker->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    auto& input = engine::InputSystem::Of(engine());
    input.Push(engine::InputEvent::Down(from));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      input.Push(engine::InputEvent::Move(from + (glm::vec2(screen) - from) * (float(i) / 10)));
      Frames(1);
    }
    input.Push(engine::InputEvent::Up(glm::vec2(screen)));
    Frames(1);
    aimed = marker->GetStrikePoint();
  }

  // The side of the goal (world x sign) the keeper's save goes to, 0 for a save in the middle.
  float KeeperSide() const {
    game::IPlayerControl* keeper = Keeper();
    const auto state = keeper->animator()->GetCurrentAnimatorStateInfo(0);
    float local = 0.0f;
    if (state.IsName("GoalkeeperDiveLeft") || state.IsName("GoalkeeperBlockLeft")) local = -1.0f;
    if (state.IsName("GoalkeeperDiveRight") || state.IsName("GoalkeeperBlockRight")) local = 1.0f;
    return local * keeper->transform().TransformDirection({1, 0, 0}).x;
  }

  std::vector<std::string> calls;
  double shotBegan = -1.0;
  double strikeStartedRealTime = -1.0, kickRealTime = -1.0;
  glm::vec3 aimed{0.0f};
};

TEST_F(ShotTest, AShotAimedAwayFromTheKeepersSaveWins) {
  AttackWithGoodTaps();
  Frames(20);  // the keeper's save has begun; time is slowing
  const float save = KeeperSide();
  DragMarkerTo({save >= 0.0f ? -2.6f : 2.6f, 0.6f});
  RunUntil([&] { return goals > 0 || defeats > 0; }, 3000);
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(defeats, 0);
  // Everybody's verdict: the side cheers, the shooter alone with "Celebrate" 1; the defenders
  // despair with their upper-body layer at half weight; the keeper despairs.
  Frames(5);
  EXPECT_EQ(log().Count("goal was made"), int(team().size() + opponents().size() - 1));
  int shooters = 0;
  for (auto* c : team()) {
    const int celebrate = c->animator()->GetInteger("Celebrate");
    EXPECT_GE(celebrate, 1);
    shooters += celebrate == 1;
    EXPECT_EQ(c->animator()->GetLayerWeight(1), 1.0f);
  }
  EXPECT_EQ(shooters, 1);
  for (auto* o : opponents()) {
    if (o == Keeper()) continue;
    EXPECT_GE(o->animator()->GetInteger("Defeat"), 1);
    EXPECT_EQ(o->animator()->GetLayerWeight(1), 0.5f);
    // Outrun by the carrier, the defender ran on at the slow speed.
    EXPECT_EQ(o->GetAttribute("speed"), 1.5f);
  }
  EXPECT_TRUE(Keeper()->animator()->GetBool("Defeat"));
  EXPECT_FALSE(Keeper()->animator()->GetBool("Victory"));
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(ShotTest, AShotAimedWideLosesTwoSecondsOfGameTimeAfterTheShotBegan) {
  AttackWithGoodTaps();
  Frames(5);
  DragMarkerTo({9.0f, 1.0f});
  RunUntil([&] { return defeats > 0 || goals > 0; }, 6000);
  EXPECT_EQ(goals, 0);
  EXPECT_NEAR(firstDefeatTime - shotBegan, 2.0, 0.03);
  Frames(2);
  for (auto* c : team()) EXPECT_GE(c->animator()->GetInteger("Defeat"), 1);
  for (auto* o : opponents()) {
    if (o == Keeper()) continue;
    EXPECT_GE(o->animator()->GetInteger("Celebrate"), 2);
  }
  EXPECT_TRUE(Keeper()->animator()->GetBool("Victory"));
}

TEST_F(ShotTest, TheShotsCallsComeInOrderAndTimeSlowsAndReturns) {
  AttackWithGoodTaps();
  EXPECT_THAT(calls, testing::ElementsAre("OnSoccerStrike", "OnSoccerStrike"));
  // Everybody else switches to watching on its next tick.
  Frames(2);
  EXPECT_EQ(log().Count("ball was stroked"), int(opponents().size()) - 1);  // the keeper has no tackle
  EXPECT_TRUE(log().Contains("MakeTransition: from GoalAttackBehaviour to GoalStrikeBehaviour"));

  RunUntil([&] { return engine::Time::timeScale() <= 0.0701f; }, 120);
  EXPECT_LE(engine::Time::unscaledTime() - strikeStartedRealTime, 1.0 + 1.0 / 60);
  RunUntil([&] { return kickRealTime >= 0; }, 600);
  EXPECT_THAT(calls, testing::ElementsAre("OnSoccerStrike", "OnSoccerStrike", "StrikeStarted", "kick"));
  // The kick comes as the 3 s countdown runs out.
  EXPECT_NEAR(kickRealTime - strikeStartedRealTime, 3.0, 0.35);
  RunUntil([&] { return engine::Time::timeScale() >= 0.999f; }, 30);
  EXPECT_LE(engine::Time::unscaledTime() - kickRealTime, 0.1 + 1.0 / 60);
}

TEST_F(ShotTest, TheCameraTargetGoesToTheShooterAndTheZoomSwingsToItsSide) {
  AttackWithGoodTaps();
  auto* rig = engine::GameObject::FindObjectOfType<game::CameraController>();
  ASSERT_NE(rig, nullptr);
  const glm::vec3 shooter = PositionOf(ball().owner() ? ball().owner() : rules()->StrikedPlayerControl());
  EXPECT_TRUE(rig->overrideTarget);
  const glm::vec3 target = rig->cameraTarget->transform().position();
  if (shooter.x < -2.0f) {
    EXPECT_EQ(rig->side, -1.0f);
    EXPECT_NEAR(target.x, shooter.x + 2.0f, 0.01f);
  } else if (shooter.x > 2.0f) {
    EXPECT_EQ(rig->side, 1.0f);
    EXPECT_NEAR(target.x, shooter.x - 2.0f, 0.01f);
  } else {
    EXPECT_NEAR(target.x, shooter.x, 0.01f);
  }
  EXPECT_NEAR(target.z, shooter.z, 0.01f);
}

}  // namespace

namespace {

TEST_F(PlayTest, TheKeeperPicksEachOfItsFiveSavesAboutEquallyOften) {
  StartLevel(1, 1, 2024);
  Frames(3);
  game::IPlayerControl* keeper = nullptr;
  for (auto* c : opponents())
    if (c->animator() && c->animator()->HasParameter("Catch")) keeper = c;
  ASSERT_NE(keeper, nullptr);
  const char* saves[] = {"DivingSaveRight", "DivingSaveLeft", "BodyBlockRight", "BodyBlockLeft", "Catch"};
  int picked[5] = {};
  constexpr int kShots = 5000;
  engine::animation::Animator& animator = *keeper->animator();
  for (int shot = 0; shot < kShots; ++shot) {
    rules()->OnSoccerStrike();
    int set = 0;
    for (int i = 0; i < 5; ++i) {
      if (!animator.GetTrigger(saves[i])) continue;
      ++picked[i];
      ++set;
      animator.ResetTrigger(saves[i]);
    }
    ASSERT_EQ(set, 1) << "one save per shot event";
  }
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(picked[i], kShots / 5, kShots / 5 / 10) << saves[i];
}

}  // namespace
