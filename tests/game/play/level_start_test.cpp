// Every way into a level plays its intro to the player: the countdown and the kick-off whistle, from
// the menu, after the next-level button, after a replay and after a restart. And one attempt has one
// outcome: a loss is reported, shown and counted once, however long the ball then lies free.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/play/play_fixture.h"
#include "game/ui/match_hud.h"
#include "game/ui/match_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/kept_subscriptions.h"

namespace {

class LevelStartTest : public testing_support::PlayTest {
 protected:
  engine::ui::Button* ButtonAt(const char* root, const std::string& path) {
    engine::GameObject* canvas = engine::GameObject::Find(root);
    if (!canvas) return nullptr;
    engine::Transform* t = canvas->transform().Find(path);
    return t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<engine::ui::Button>()
                                                    : nullptr;
  }
  engine::ui::Button* WaitForButton(const char* root, const std::string& path) {
    engine::ui::Button* button = nullptr;
    RunUntil(
        [&] {
          button = ButtonAt(root, path);
          return button && button->enabled();
        },
        1200);
    return button;
  }

  struct Intro {
    std::set<std::string> digits;  // the countdown's texts as shown
    bool whistle = false;
  };

  // From the frame the level scene becomes active until play begins: what the player saw and heard.
  Intro WatchIntro(const std::string& level) {
    RunUntil([&] { return ActiveScene() == level; }, 900);
    Intro intro;
    bool started = false;
    RunUntil(
        [&] {
          if (auto* countdown = engine::GameObject::FindObjectOfType<game::UICountDownTimer>())
            if (countdown->textField && countdown->textField->gameObject().activeInHierarchy())
              intro.digits.insert(countdown->textField->text);
          if (auto* whistle = engine::GameObject::FindObjectOfType<game::WhistleSound>())
            if (auto* source = whistle->GetComponent<engine::AudioSource>())
              intro.whistle |= source->isPlaying();
          if (!started && rules() && combat()) {
            started = true;
            WatchLevel();
          }
          return started && combatStartedFrame >= 0 && intro.whistle;
        },
        900);
    return intro;
  }

  void ExpectCountdownAndWhistle(const Intro& intro) {
    EXPECT_TRUE(intro.digits.count("2")) << "the countdown shows 2";
    EXPECT_TRUE(intro.digits.count("1")) << "the countdown shows 1";
    EXPECT_TRUE(intro.whistle) << "the kick-off whistle";
  }

  int Count(const std::string& kind) const {
    return int(std::count_if(analyticsLevels().begin(), analyticsLevels().end(),
                             [&](const auto& e) { return e.first == kind; }));
  }
  const std::vector<std::pair<std::string, int>>& analyticsLevels() const {
    return const_cast<LevelStartTest*>(this)->analytics().levels;
  }
};

TEST_F(LevelStartTest, TheCountdownAndTheWhistleComeOnEveryLevelStart) {
  Boot();
  WaitForButton("MainMenuUI", "MainScreen/PlayButton")->Click();
  {
    SCOPED_TRACE("from the menu");
    ExpectCountdownAndWhistle(WatchIntro("Level_1_1"));
  }
  AttackWithGoodTaps();
  ShootAwayFromTheKeeper();
  ASSERT_EQ(goals, 1);
  WaitForButton("InGameGUI", "EndScreens/WinScreen/WinPanel/NextButton")->Click();
  {
    SCOPED_TRACE("after the next-level button");
    ExpectCountdownAndWhistle(WatchIntro("Level_1_2"));
  }
  // No taps: a defender takes the ball; the replay after an earned video plays the level again.
  RunUntil([&] { return defeats > 0; }, 3000);
  WaitForButton("InGameGUI", "EndScreens/DefeatScreen/LastChance/ReplayButton")->Click();
  ASSERT_NE(videos().pending, nullptr);
  auto* video = std::exchange(videos().pending, nullptr);
  video->RewardEarned();
  video->RewardAdClosed();
  RunUntil([&] { return ActiveScene() != "Level_1_2"; }, 600);
  {
    SCOPED_TRACE("after a replay");
    ExpectCountdownAndWhistle(WatchIntro("Level_1_2"));
  }
  RunUntil([&] { return defeats > 0; }, 3000);
  WaitForButton("InGameGUI", "EndScreens/DefeatScreen/LastChance/NoThanks")->Click();
  WaitForButton("InGameGUI", "EndScreens/DefeatScreen/LoseScreen/RestartStageButton")->Click();
  RunUntil([&] { return ActiveScene() != "Level_1_2"; }, 600);
  {
    SCOPED_TRACE("after a restart");
    ExpectCountdownAndWhistle(WatchIntro("Level_1_1"));
  }
}

TEST_F(LevelStartTest, ALossIsReportedShownAndCountedOnce) {
  StartLevel(1, 1);
  int losses = 0, wins = 0, outros = 0;
  test::KeepForTest(combat()->combatEndsLoose.Subscribe([&] { ++losses; }));
  test::KeepForTest(combat()->combatEndsWin.Subscribe([&] { ++wins; }));
  test::KeepForTest(combat()->outroStarts.Subscribe([&] { ++outros; }));
  RunUntilPlay();
  // No taps: the defender takes the ball, and the ball then lies about for 20 s.
  RunUntil([&] { return defeats > 0; }, 3000);
  GameSeconds(20.0f);
  EXPECT_EQ(defeats, 1);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0);
  EXPECT_EQ(outros, 1);
  EXPECT_EQ(Count("fail"), 1);
  EXPECT_EQ(Count("complete"), 0);
  EXPECT_EQ(Record().currency, 0);
  EXPECT_EQ(ButtonAt("InGameGUI", "EndScreens/WinScreen/WinPanel/NextButton"), nullptr) << "no win screen";
}

}  // namespace
