// Small pieces of the flow and its hooks: level names, anchor lookups, rewarded videos, analytics.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/player_control.h"
#include "game/actors/service_locators.h"
#include "game/flow/composition_root.h"
#include "game/flow/level_island.h"
#include "game/service_doubles.h"
#include "game/ui/ad_controller.h"
#include "game/ui/analytics_control.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

// The cut is made so that a doubled extension goes completely: "x.scene.scene" gives "x", not
// "x.scene". A name without a folder or extension comes back unchanged.
TEST(LevelNameTest, LastPathPieceWithoutTheSceneExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"Scenes/Levels/Level_1/Level_1_2.scene", "Level_1_2"},
      {"A/B/C/Final.scene", "Final"},
      {"Level_4_1", "Level_4_1"},
      {"Scenes/x.scene.scene", "x"},
  };
  for (auto [path, name] : cases) EXPECT_EQ(game::CompositionRoot::LevelNameFromPath(path), name) << path;
}

// Gives each test its own doubles of the platform services. The tests read from them what the game
// sent, and call the video double's pending listener to play the part of the advertising service.
class HooksTest : public testing_support::EngineTest {
 protected:
  testing_support::InstalledServices services;
};

TEST_F(HooksTest, AnchorLookupFindsTheFirstExactNameAndNothingOnceTheModelIsGone) {
  auto* character = engine::GameObject::Create("Character");
  auto* model = character->AddComponent<game::ServiceLocatorModel>();
  auto* a = engine::GameObject::Create("A", &character->transform())->AddComponent<game::SimpleLocator>();
  auto* b = engine::GameObject::Create("B", &character->transform())->AddComponent<game::SimpleLocator>();
  // The name HUDLocator stands in the list twice, with a first and b last, so the lookup below
  // shows that the earlier entry wins.
  model->serviceLocators = {{"HUDLocator", a}, {"SoccerBallLocator", b}, {"HUDLocator", b}};
  auto* locators = engine::GameObject::Create("Controls")->AddComponent<game::ServiceLocators>();
  // Without a model the lookup answers null instead of failing, so callers have to check the
  // result.
  EXPECT_EQ(locators->GetLocator("HUDLocator"), nullptr);
  locators->SetModel(model);
  ASSERT_NE(locators->GetLocator("HUDLocator"), nullptr);
  EXPECT_EQ(locators->GetLocator("HUDLocator")->locatorTransform, a);
  EXPECT_EQ(locators->GetLocator("SoccerBallLocator")->locatorTransform, b);
  // Names are compared with their case.
  EXPECT_EQ(locators->GetLocator("hudlocator"), nullptr);
  engine::GameObject::Destroy(character);
  // The frame lets the destruction take effect. Model() then has to answer null, not a pointer to
  // the destroyed component, and the lookup follows it.
  Frames(1);
  EXPECT_EQ(locators->Model(), nullptr);
  EXPECT_EQ(locators->GetLocator("HUDLocator"), nullptr);
}

TEST_F(HooksTest, ExitTriggerReportsABodyCarryingACharacter) {
  auto* exitObject = engine::GameObject::Create("LevelExit");
  auto* trigger = exitObject->AddComponent<engine::BoxCollider>();
  trigger->SetSize({2, 2, 2});
  trigger->SetIsTrigger(true);
  auto* exit = exitObject->AddComponent<game::LevelExit>();
  int entered = 0;
  // The subscription has to stay alive beyond this statement, or the count would not move when a
  // body enters.
  test::KeepForTest(exit->PlayerEnteredToExit.Subscribe([&] { ++entered; }));

  // A falling ball without a character passes through unnoticed; a character's body is reported.
  auto drop = [&](bool character, float x) {
    auto* body = engine::GameObject::Create(character ? "Character" : "Ball");
    body->transform().SetPosition({x, 3, 0});
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    if (character) body->AddComponent<game::PlayerControl>();
  };
  drop(false, 0.0f);
  Frames(60);
  EXPECT_EQ(entered, 0);
  // The box reaches from -1 to 1, so a body dropped at x = 0.5 still falls through it. It is
  // counted once, though it stays inside for several frames.
  drop(true, 0.5f);
  Frames(60);
  EXPECT_EQ(entered, 1);
}

TEST_F(HooksTest, RewardedVideoAnswersOnceWithWhetherItWasEarned) {
  auto* ads = engine::GameObject::Create("AdController")->AddComponent<game::AdController>();
  std::vector<bool> answers;
  auto request = [&](bool earned) { answers.push_back(earned); };

  ads->BeginRewardedAdCampaign(request);
  // The controller hands itself to the video service as the listener, and the service reports back
  // through it.
  ASSERT_EQ(services.videos.pending, ads);
  services.videos.pending->RewardEarned();
  services.videos.pending->RewardAdClosed();
  ads->BeginRewardedAdCampaign(request);
  // Closing without a reward answers false right after a request that was earned, so the earned
  // state must not carry over from one request to the next.
  services.videos.pending->RewardAdClosed();
  ads->BeginRewardedAdCampaign(request);
  // A video that cannot be shown also answers its caller, with false, and leaves a log line.
  services.videos.pending->RewardFailedToShow();
  EXPECT_THAT(answers, testing::ElementsAre(true, false, false));
  EXPECT_EQ(log().Count("REWARD FAILED TO SHOW"), 1);

  // A second request replaces the first, whose caller is never answered.
  std::vector<int> who;
  ads->BeginRewardedAdCampaign([&](bool) { who.push_back(1); });
  ads->BeginRewardedAdCampaign([&](bool) { who.push_back(2); });
  services.videos.pending->RewardAdClosed();
  EXPECT_THAT(who, testing::ElementsAre(2));

  // Without an advertising service the request is answered "not earned" at once.
  engine::PlatformServices::SetRewardedVideos(nullptr);
  ads->BeginRewardedAdCampaign(request);
  EXPECT_EQ(answers.back(), false);
  // The second log line shows that a missing service ends in the same way as a video that failed
  // to show.
  EXPECT_EQ(log().Count("REWARD FAILED TO SHOW"), 2);
}

TEST_F(HooksTest, AnalyticsReportsLevelNumbersAndPurchases) {
  auto* analytics = engine::GameObject::Create("AnalyticsControl")->AddComponent<game::AnalyticsControl>();
  // The service is initialised as soon as the component is added, before a frame has run.
  EXPECT_EQ(services.analytics.initialized, 1);
  analytics->level_start(0, 0);
  analytics->level_complete(2, 1);
  analytics->level_fail(1, 2);
  analytics->level_reset(0, 1);
  analytics->level_replay(0, 1);
  analytics->item_bought(5);
  using Report = std::pair<std::string, int>;
  // Stage and level are counted from 0 and reported as one running number, stage * 3 + level + 1:
  // stage 2, level 1 gives 8 and stage 1, level 2 gives 6. The replay adds no entry, so five level
  // calls leave four reports.
  EXPECT_THAT(services.analytics.levels, testing::ElementsAre(Report{"start", 1}, Report{"complete", 8},
                                                              Report{"fail", 6}, Report{"reset", 2}));
  EXPECT_THAT(services.analytics.custom,
              testing::ElementsAre(std::pair<std::string, std::string>{"item_bought", "5"}));
  // The log counts stage and level from 1, next to the same running number.
  EXPECT_TRUE(log().Contains("Stage: 1, Level: 1 Inc: 1"));
  EXPECT_TRUE(log().Contains("Stage: 3, Level: 2 Inc: 8"));

  // Without an analytics service the game goes on and reports nothing.
  engine::PlatformServices::SetAnalytics(nullptr);
  auto* silent = engine::GameObject::Create("AnalyticsControl")->AddComponent<game::AnalyticsControl>();
  silent->level_start(1, 0);
  silent->item_bought(3);
  EXPECT_TRUE(log().Contains("Stage: 2, Level: 1 Inc: 4"));
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
  // Still the four reports from before the service was taken away.
  EXPECT_EQ(services.analytics.levels.size(), 4u);
}

}  // namespace
