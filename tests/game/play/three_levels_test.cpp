// From the main menu through the three levels of the first stage, pressing the real buttons: play,
// win each level with a shot away from the keeper's dive, and move on with the next-level button.
#include <string>

#include <gtest/gtest.h>

#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/play/play_fixture.h"
#include "platform/core/transform.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/button.h"

namespace {

class ThreeLevelsTest : public testing_support::PlayTest {
 protected:
  engine::ui::Button* ButtonAt(const char* root, const std::string& path) {
    engine::GameObject* canvas = engine::GameObject::Find(root);
    if (!canvas) return nullptr;
    engine::Transform* t = canvas->transform().Find(path);
    return t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
  }
};

TEST_F(ThreeLevelsTest, TheMenuThroughThreeWonLevelsPaysOneHundredAndFiftyAndSavesTheStage) {
  Boot();
  RunUntil([&] { return ButtonAt("MainMenuUI", "MainScreen/PlayButton") != nullptr; });
  ButtonAt("MainMenuUI", "MainScreen/PlayButton")->Click();
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string name = "Level_1_" + std::to_string(level);
    RunUntil([&] { return ActiveScene() == name; }, 900);
    WatchLevel();
    AttackWithGoodTaps();
    ShootAwayFromTheKeeper();
    ASSERT_EQ(goals, 1);
    // The win screen pays 50, then its next-level button unlocks after a second.
    engine::ui::Button* next = nullptr;
    RunUntil(
        [&] {
          next = ButtonAt("InGameGUI", "EndScreens/WinScreen/WinPanel/NextButton");
          return next && next->enabled() && next->gameObject().activeInHierarchy();
        },
        900);
    EXPECT_EQ(Record().currency, 50 * level);
    next->onPointerDown.Invoke();
  }
  RunUntil([&] { return ActiveScene() == "Level_2_1"; }, 900);
  EXPECT_EQ(Record().currency, 150);
  const std::string saved = ReadFile(RecordPath());
  EXPECT_NE(saved.find("\"currency\": 150"), std::string::npos);
  EXPECT_NE(saved.find("\"currentStage\": 1"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ThreeLevelsTest, ALossThenAReplayAfterAnEarnedVideoPlaysTheLevelAgain) {
  Boot();
  RunUntil([&] { return ButtonAt("MainMenuUI", "MainScreen/PlayButton") != nullptr; });
  ButtonAt("MainMenuUI", "MainScreen/PlayButton")->Click();
  RunUntil([&] { return ActiveScene() == "Level_1_1"; }, 900);
  WatchLevel();
  RunUntilPlay();
  RunUntil([&] { return defeats > 0; }, 3000);  // no taps: the defender takes the ball
  engine::ui::Button* replay = nullptr;
  RunUntil(
      [&] {
        replay = ButtonAt("InGameGUI", "EndScreens/DefeatScreen/LastChance/ReplayButton");
        return replay && replay->gameObject().activeInHierarchy();
      },
      600);
  replay->onPointerDown.Invoke();
  ASSERT_NE(videos().pending, nullptr);
  auto* video = videos().pending;
  videos().pending = nullptr;
  video->RewardEarned();
  video->RewardAdClosed();
  // The same level again, from its intro, with the coins untouched.
  RunUntil([&] { return ActiveScene() != "Level_1_1"; }, 600);
  RunUntil([&] { return ActiveScene() == "Level_1_1"; }, 900);
  WatchLevel();
  EXPECT_EQ(defeats, 0);
  EXPECT_EQ(Record().currency, 0);
  EXPECT_EQ(analytics().levels.back(), (std::pair<std::string, int>{"reset", 1}));
}

}  // namespace
