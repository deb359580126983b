// The end screens, their rewards and the match texts, built under the running game's interface.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/combat_controller.h"
#include "game/flow/flow_control.h"
#include "game/flow/progress_controller.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/ui/end_screen.h"
#include "game/ui/in_match_fixture.h"
#include "game/ui/last_chance.h"
#include "game/ui/match_hud.h"
#include "game/ui/progress_bar.h"
#include "game/ui/win_rewards.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace {

// Drives the real end screens by calling the combat controller and then reading the objects of the
// loaded interface. The three pointers below are null until FindScreens has run, and Win reads
// end, so a test calls FindScreens first.
class EndScreenTest : public testing_support::InMatchTest {
 protected:
  // Resolved from the container of the combat scene, so it is the same controller the interface
  // listens to. It can be used once the fixture has brought the game into a level.
  game::CombatController& Combat() {
    return *engine().scenes().GetSceneByName("CombatScene")->container()->Resolve<game::CombatController>();
  }
  // An inactive object under the interface (or under parent), as the scene file builds it.
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    // Without a parent the object goes directly under the interface. It is returned inactive so
    // that a test can fill in its components' fields before they become active.
    engine::GameObject* o = engine::GameObject::Create(name, &(parent ? parent : gui)->transform());
    o->SetActive(false);
    return o;
  }
  template <class T>
  T* Add(engine::GameObject* o) {
    return o->AddComponent<T>();
  }
  // An object of the interface scene by its path under the canvas (inactive ones too).
  engine::GameObject* At(const std::string& path) {
    engine::Transform* t = gui->transform().Find(path);
    // A wrong path is reported with its text and null is returned, which On passes on to its
    // caller.
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->gameObject() : nullptr;
  }
  template <class T>
  T* On(const std::string& path) {
    engine::GameObject* o = At(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The scene's own end screens.
  void FindScreens() {
    end = On<game::UIEndScreen>("EndScreens");
    balance = On<game::UIWinScreenBalance>("EndScreens/WinScreen/WinPanel/Balance");
    doubleReward = On<game::UIDoubleReward>("EndScreens/WinScreen/WinPanel");
  }
  // The match is won; the win screen comes once the goal's celebration has been seen.
  void Win() {
    // The delay is measured in game time from the winning call to the first frame with the title
    // showing. The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    Combat().CombatEndsWin();
    const double won = engine::Time::time();
    RunUntil([&] { return end->winTitle->activeSelf(); }, 200);
    EXPECT_NEAR(engine::Time::time() - won, game::UIEndScreen::kWinDelay, 0.02)
        << "the celebration is seen before the win screen covers it";
  }
  // Takes the waiting listener out of the video service, after which the test plays the part of
  // the video and calls the listener itself. Returns null when no video was asked for.
  engine::IRewardedVideoListener* TakeVideo() {
    engine::IRewardedVideoListener* v = videos().pending;
    videos().pending = nullptr;
    return v;
  }

  game::UIEndScreen* end = nullptr;
  game::UIWinScreenBalance* balance = nullptr;
  game::UIDoubleReward* doubleReward = nullptr;
};

// A balance near the largest is topped up to the largest, saved as such and shown counting up.
TEST_F(EndScreenTest, AWinAtTheTopOfTheBalanceStopsAtTheLargestBalance) {
  // The win pays 50, so without the cap the balance would go 40 past the largest: 999999989 + 50 =
  // 1000000039. The file is read as well, to see that the capped number is the one saved.
  Record().currency = game::PlayerPrefsData::kMaxCurrency - 10;
  FindScreens();
  Win();
  EXPECT_EQ(Record().currency, game::PlayerPrefsData::kMaxCurrency);
  EXPECT_NE(ReadFile(RecordPath()).find("\"currency\": 999999999"), std::string::npos);
  // 61 frames are just over one second, the time the count-up takes.
  Frames(61);
  EXPECT_EQ(balance->_balanceText->text, "999999999");
}

TEST_F(EndScreenTest, AWinPaysFiftyAndCountsTheBalanceUpWithinASecond) {
  Record().currency = 120;
  FindScreens();
  Win();
  const int shown = std::stoi(balance->_balanceText->text);  // the count-up has begun from 120
  EXPECT_GE(shown, 120);
  EXPECT_LT(shown, 130);
  // The record and the file already hold 170 while the label is still near 120: the reward is paid
  // at once and only the display runs behind.
  EXPECT_EQ(Record().currency, 170);
  EXPECT_NE(ReadFile(RecordPath()).find("\"currency\": 170"), std::string::npos);
  Frames(61);
  EXPECT_EQ(balance->_balanceText->text, "170");
  EXPECT_EQ(balance->previousCurrency, 170);
  EXPECT_EQ(analytics().levels.back(), (std::pair<std::string, int>{"complete", 1}));
  // A second win call in the same match pays nothing; another reward would make this 220.
  Combat().CombatEndsWin();  // heard once
  EXPECT_EQ(Record().currency, 170);
}

TEST_F(EndScreenTest, AWinWhoseSaveFailsStillCountsTheBalanceUp) {
  Record().currency = 120;
  // A reason set here makes the save fail. The reward must still reach the balance in memory and
  // the label, while the file goes without it and the log tells of it.
  Record().savingUnavailable = "another copy of the game holds the data folder";
  FindScreens();
  Win();
  EXPECT_EQ(Record().currency, 170);
  EXPECT_EQ(ReadFile(RecordPath()).find("\"currency\": 170"), std::string::npos);
  Frames(61);
  EXPECT_EQ(balance->_balanceText->text, "170");
  EXPECT_TRUE(log().Contains("The progress was not saved"));
}

TEST_F(EndScreenTest, TheOverheadDisplaysDrawUnderTheEndScreens) {
  auto* overhead = engine::GameObject::Find("HUDCanvasComposition")->GetComponent<engine::ui::Canvas>();
  auto* screens = engine::GameObject::Find("InGameGUI")->GetComponent<engine::ui::Canvas>();
  ASSERT_NE(overhead, nullptr);
  ASSERT_NE(screens, nullptr);
  // A canvas with the lower sorting order is drawn first, so the one with the higher order covers
  // it.
  EXPECT_LT(overhead->sortingOrder, screens->sortingOrder);
}

TEST_F(EndScreenTest, AnEarnedDoubleRewardPaysFiftyMoreAndLoadsTheNextLevel) {
  Record().currency = 120;
  FindScreens();
  Win();
  Frames(61);
  doubleReward->OnPointerDown();
  // The next button is gone from the moment the video is asked for, so the level cannot be left
  // while the reward is being decided.
  EXPECT_FALSE(doubleReward->_nextButton->activeSelf());
  auto* video = TakeVideo();
  ASSERT_NE(video, nullptr);
  // Earning and closing are separate calls, and the reward is paid some time after both.
  video->RewardEarned();
  video->RewardAdClosed();
  // Nothing is paid after 88 frames and the reward is there after 92 (1.53 s), which puts the
  // payment at about 1.5 s after the video closes: 120 + 50 for the win + 50 for the video = 220.
  Frames(88);  // 1.47 s
  EXPECT_EQ(Record().currency, 170);
  Frames(4);
  EXPECT_EQ(Record().currency, 220);
  RunUntil([&] { return ActiveScene() == "Level_1_2" && Idle(); });
  EXPECT_NE(ReadFile(RecordPath()).find("\"currency\": 220"), std::string::npos);
}

TEST_F(EndScreenTest, AFailedDoubleRewardKeepsTheBalanceAndShowsTheNextButton) {
  Record().currency = 120;
  FindScreens();
  Win();
  doubleReward->OnPointerDown();
  TakeVideo()->RewardFailedToShow();
  // Two seconds, longer than the wait before an earned reward is paid, so a late payment would
  // show up here. The player stays in the level and goes on with the next button.
  Frames(120);
  EXPECT_EQ(Record().currency, 170);
  EXPECT_TRUE(doubleReward->_nextButton->activeSelf());
  EXPECT_FALSE(doubleReward->_doubleRewardButton->activeSelf());
  EXPECT_EQ(ActiveScene(), "Level_1_1");
}

TEST_F(EndScreenTest, ALossShowsTheDefeatTitleAfterASecondAndTheLoseScreenAfterTenRealSeconds) {
  FindScreens();
  engine::GameObject* lastChance = At("EndScreens/DefeatScreen/LastChance");
  auto* chance = lastChance->GetComponent<game::UILastChance>();
  auto* timer = On<game::UIReviveTimer>("EndScreens/DefeatScreen/LastChance/ReviveRing");

  Combat().CombatEndsLoose();
  EXPECT_EQ(analytics().levels.back(), (std::pair<std::string, int>{"fail", 1}));
  // 58 frames are 0.97 s and three more make 1.02 s, so the two checks lie on either side of the
  // one-second wait.
  Frames(58);
  EXPECT_FALSE(end->looseTitle->activeSelf());
  Frames(3);
  EXPECT_TRUE(end->looseTitle->activeSelf());

  engine::Time::SetTimeScale(0.07f);  // slowed down: the ring still runs on real time
  std::vector<std::string> shown;
  int frames = 0;
  // Ten real seconds are 600 frames. On game time at 7 % they would take more than 8500, so the
  // limit of 700 ends the loop early enough for the frame count below to fail.
  for (; frames < 700 && lastChance->activeSelf(); ++frames) {
    // A text is noted only when it differs from the last one, which leaves the order of the
    // numbers. The list starts at 9, as the ring never shows a 10.
    if (shown.empty() || shown.back() != timer->progress->text) shown.push_back(timer->progress->text);
    Frames(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_NEAR(frames, 600, 2);  // ten seconds of real frames after the defeat title showed it
  EXPECT_TRUE(chance->looseScreen->activeSelf());
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(EndScreenTest, IntroCountdownShowsTwoOneAndBlankASecondEach) {
  auto* countdown = On<game::UICountDownTimer>("IntroCountdown");
  Combat().IntroStarts();
  std::vector<std::string> texts;
  // 200 frames are 3.3 s, enough for three texts of a second each and the hidden label after them.
  // Repeated texts are noted once, so the list holds the order in which they came.
  for (int frame = 0; frame < 200; ++frame) {
    bool shown = countdown->textField->gameObject().activeSelf();
    std::string t = shown ? countdown->textField->text : "(hidden)";
    if (texts.empty() || texts.back() != t) texts.push_back(t);
    Frames(1);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"2", "1", " ", "(hidden)"}));
}

TEST_F(EndScreenTest, ProgressBarMarksPassedAndActiveUnitsAndTheStageNumbers) {
  struct Case {
    int stage, level, active;
    std::string left, right;
  };
  // Stage and level count from 0. The active unit is level + 1 and the side texts are stage + 1
  // and stage + 2: stage 4, level 1 gives active unit 2 between "5" and "6".
  for (Case c : {Case{0, 0, 1, "1", "2"}, Case{0, 2, 3, "1", "2"}, Case{4, 1, 2, "5", "6"}}) {
    auto& progress = Service<game::ProgressController>();
    progress.currentStage = c.stage;
    progress.currentLevel = c.level;
    engine::GameObject* o = Make("Bar");
    auto* bar = Add<game::UIProgressBarControl>(o);
    for (int i = 0; i < 9; ++i) {
      engine::GameObject* u = Make("Unit", o);
      // The unit is switched on while the bar above it is still off, so nothing starts until the
      // bar itself is activated with its units and labels in place.
      u->SetActive(true);
      auto* unit = Add<game::UIProgressBarUnit>(u);
      unit->icon = Add<engine::ui::Image>(u);
      unit->number = Add<engine::ui::Label>(Make("N", u));
      unit->_unitLocked = "lock";
      unit->_unitPassed = "star";
      unit->_unitActiveIcon = "circle";
      bar->_progressBarUnits.push_back(unit);
    }
    bar->_leftBarText = Add<engine::ui::Label>(Make("L", o));
    bar->_rightBarText = Add<engine::ui::Label>(Make("R", o));
    o->SetActive(true);
    Frames(1);
    for (int i = 0; i < 9; ++i) {
      auto* unit = bar->_progressBarUnits[size_t(i)];
      // For level 2 the active unit is 3: units 0 to 2 show the star, unit 3 the circle and units
      // 4 to 8 the lock. Numbers show up to the active unit and are hidden on locked ones.
      std::string expected = i < c.active ? "star" : i == c.active ? "circle" : "lock";
      EXPECT_EQ(unit->icon->sprite->name, expected) << "unit " << i << " at level " << c.level;
      EXPECT_EQ(unit->number->gameObject().activeSelf(), i <= c.active);
    }
    // Numbers are the index + 1 and are set even on a locked unit whose label is hidden, as unit 4
    // is in all three cases.
    EXPECT_EQ(bar->_progressBarUnits[4]->number->text, "5");
    EXPECT_EQ(bar->_leftBarText->text, c.left);
    EXPECT_EQ(bar->_rightBarText->text, c.right);
    // Removes this bar before the next case builds its own from changed progress.
    engine::GameObject::Destroy(o);
  }
}

}  // namespace
