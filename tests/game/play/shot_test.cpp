// The shot on the real first level: good taps take the side past the defender into the penalty
// field; the marker is dragged over the goal in slow motion; the ball flies to it while the keeper
// dives. Won when aimed away from the dive, lost when aimed into it; the order of the shot's calls,
// the slow motion, the camera, and everybody turning to watch.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/actors/i_overhead_view.h"
#include "game/camera/camera_controller.h"
#include "game/input/ui_aim_drag.h"
#include "game/play/play_fixture.h"
#include "game/soccer/net_goal_collider.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "support/kept_subscriptions.h"

namespace {

using testing_support::PlayTest;

class ShotTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    StartLevel(1, 1);
    test::KeepForTest(rules()->OnSoccerStrikeEvent.Subscribe([this] { calls.push_back("OnSoccerStrike"); }));
    test::KeepForTest(rules()->StrikeStartedEvent.Subscribe([this] {
      calls.push_back("StrikeStarted");
      strikeStartedRealTime = engine::Time::unscaledTime();
    }));
    test::KeepForTest(ball().LostOwner.Subscribe([this] {
      if (!calls.empty() && calls.back() == "StrikeStarted") {
        calls.push_back("kick");
        kickRealTime = engine::Time::unscaledTime();
      }
    }));
  }

  std::vector<std::string> calls;
  double strikeStartedRealTime = -1.0, kickRealTime = -1.0;
};

TEST_F(ShotTest, AShotAimedAwayFromTheKeepersSaveWins) {
  AttackWithGoodTaps();
  ShootAwayFromTheKeeper();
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

TEST_F(ShotTest, AShotAimedIntoTheKeepersDiveIsStoppedAndLosesTwoSecondsAfterTheShotBegan) {
  AttackWithGoodTaps();
  Frames(20);
  const auto state = Keeper()->animator()->GetCurrentAnimatorStateInfo(0);
  ASSERT_TRUE(state.IsName("GoalkeeperDiveLeft") || state.IsName("GoalkeeperDiveRight")) << "this seed dives";
  DragMarkerTo({KeeperSide() * 2.6f, 1.2f});
  RunUntil([&] { return goals > 0 || defeats > 0; }, 6000);
  EXPECT_EQ(goals, 0);
  EXPECT_EQ(defeats, 1);
  EXPECT_NEAR(firstDefeatTime - shotBegan, 2.0, 0.03);
  Frames(2);
  for (auto* c : team()) EXPECT_GE(c->animator()->GetInteger("Defeat"), 1);
  for (auto* o : opponents()) {
    if (o == Keeper()) continue;
    EXPECT_GE(o->animator()->GetInteger("Celebrate"), 2);
  }
  EXPECT_TRUE(Keeper()->animator()->GetBool("Victory"));
}

// How solid a character is drawn: the most opaque of its parts, and its overhead display.
struct Solidity {
  float parts = 0.0f;
  float display = 1.0f;
};
Solidity SolidityOf(const game::IPlayerControl& c) {
  Solidity s;
  for (auto* r : c.transform().gameObject().GetComponentsInChildren<engine::MeshRenderer>())
    s.parts = std::max(s.parts, r->sharedMaterial()->drawnColor().a);
  if (auto* view = dynamic_cast<engine::Component*>(c.overheadView()))
    if (auto* group = view->GetComponent<engine::ui::CanvasGroup>()) s.display = group->alpha;
  return s;
}

TEST_F(ShotTest, EachDefenderFadesOutDuringTheShotAndBackInAfterIt) {
  AttackWithGoodTaps();
  // Half a second of real time into the kick's slow motion: fading; a second in: gone.
  const double began = strikeStartedRealTime < 0 ? engine::Time::unscaledTime() : strikeStartedRealTime;
  RunUntil([&] { return strikeStartedRealTime >= 0 && engine::Time::unscaledTime() - began >= 0.5; }, 200);
  for (auto* o : opponents()) {
    if (o == Keeper()) continue;
    EXPECT_GT(SolidityOf(*o).parts, 0.05f);
    EXPECT_LT(SolidityOf(*o).parts, 0.95f);
  }
  RunUntil([&] { return engine::Time::unscaledTime() - strikeStartedRealTime >= 1.05; }, 200);
  ASSERT_GE(opponents().size(), 2u);
  for (auto* o : opponents()) {
    const Solidity s = SolidityOf(*o);
    if (o == Keeper()) {
      EXPECT_EQ(s.parts, 1.0f) << "the keeper stays in view";
    } else {
      EXPECT_LT(s.parts, 0.02f);
      EXPECT_LT(s.display, 0.02f);
    }
  }
  for (auto* c : team()) EXPECT_EQ(SolidityOf(*c).parts, 1.0f);
  // Back in 4 s after the shot began, over 1 s.
  RunUntil([&] { return engine::Time::unscaledTime() - strikeStartedRealTime >= 5.5; }, 1000);
  for (auto* o : opponents()) {
    EXPECT_EQ(SolidityOf(*o).parts, 1.0f);
    EXPECT_EQ(SolidityOf(*o).display, 1.0f);
  }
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
