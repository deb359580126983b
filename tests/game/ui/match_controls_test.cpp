// The pause button and screen, the strike countdown and the tutorial hints of the real interface.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/actors/players_manager.h"
#include "game/flow/combat_controller.h"
#include "game/input/input_manager.h"
#include "game/input/ui_tap_button.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/ui/ad_controller.h"
#include "game/ui/in_match_fixture.h"
#include "game/ui/pause_controls.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace {

// Works on the interface of a running match. Tests raise the combat and soccer events themselves
// instead of playing up to them, then look at which objects are active, at the time scale and at
// the input block. The match opens with its intro, so tests that need play under way call
// UntilPlay first.
class MatchControlsTest : public testing_support::InMatchTest {
 protected:
  engine::GameObject* At(const std::string& path) {
    engine::Transform* t = gui->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->gameObject() : nullptr;
  }
  template <class T>
  T& Combat() {
    // Gives the instance held by the combat scene's container, the one the interface is bound to,
    // so an event raised on it reaches the real screens.
    return *engine().scenes().GetSceneByName("CombatScene")->container()->Resolve<T>();
  }
  // Runs until play has started (the 2 s intro is over).
  void UntilPlay() {
    RunUntil([&] { return Combat<game::CombatController>().state == game::CombatState::TheFight; });
  }
};

TEST_F(MatchControlsTest, PauseFreezesThePlayResumeReleasesTheInputLaterAndTheOutroRemovesIt) {
  auto* button = At("PauseButton")->GetComponent<engine::ui::Button>();
  UntilPlay();
  // One more frame after play begins, for the button to become enabled.
  Frames(1);
  EXPECT_TRUE(button->enabled());

  // Pausing answers to the press itself, while the resume button further down takes a whole click.
  button->onPointerDown.Invoke();
  engine::GameObject* screen = At("PauseScreen");
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  auto& input = Combat<game::InputManager>();
  EXPECT_TRUE(input.blocked);

  At("PauseScreen/PausePanel/ResumeButton")->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(screen->activeSelf());
  // Time runs again at once, but the input stays blocked a little longer: still after 5 frames, no
  // more after 7 (0.117 s).
  EXPECT_TRUE(input.blocked);
  Frames(5);  // 0.083 s
  EXPECT_TRUE(input.blocked);
  Frames(2);
  EXPECT_FALSE(input.blocked);

  Combat<game::CombatController>().OutroStarts();
  EXPECT_FALSE(At("PauseButton")->activeSelf());
}

// An attempt can end in the frame of a pause (a defender at the ball takes it as the pause is
// pressed; found by the soak): the pause screen gives way to the end screens and the time runs again
// for them. It stayed stopped, and the defeat screen's one-second wait never ended.
TEST_F(MatchControlsTest, AnAttemptLostWhilePausedStillReachesItsDefeatScreen) {
  UntilPlay();
  Frames(1);
  At("PauseButton")->GetComponent<engine::ui::Button>()->onPointerDown.Invoke();
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  auto& combat = Combat<game::CombatController>();
  // The loss and the outro are raised right after the pause with no frame between them, so the
  // time scale is still 0 when the outro begins.
  combat.combatEndsLoose.Invoke();
  combat.OutroStarts();
  EXPECT_FALSE(At("PauseScreen")->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  RunUntil([&] { return At("EndScreens/DefeatScreen")->activeSelf(); }, 120);
}

TEST_F(MatchControlsTest, LosingFocusPausesPlayButNotTheOutroAndTheBackKeyTogglesThePause) {
  engine::GameObject* screen = At("PauseScreen");
  auto& input = engine::InputSystem::Get();
  UntilPlay();
  Frames(1);
  input.LoseFocus();
  Frames(1);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Losing focus only ever pauses. The back key toggles instead: its first press below closes the
  // screen and its second opens it again.
  input.LoseFocus();  // hidden again while paused: stays paused
  Frames(1);
  EXPECT_TRUE(screen->activeSelf());

  input.Push(engine::InputEvent::KeyPress(engine::KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The key is released between the presses so that the second one counts as a new press.
  input.Push(engine::InputEvent::KeyRelease(engine::KeyCode::Escape));
  input.Push(engine::InputEvent::KeyPress(engine::KeyCode::Escape));
  Frames(2);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Play is resumed first, so that the outro starts unpaused and a pause seen after it could only
  // come from the lost focus.
  At("PauseScreen/PausePanel/ResumeButton")->GetComponent<engine::ui::Button>()->Click();

  Combat<game::CombatController>().OutroStarts();
  Frames(1);
  input.LoseFocus();
  Frames(1);
  EXPECT_FALSE(screen->activeSelf()) << "the outro is not paused";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MatchControlsTest, StrikeCountdownRunsInRealTimeWithTwoDecimals) {
  auto* text = At("StrikeCountdown/StrikeSeconds")->GetComponent<engine::ui::Label>();
  EXPECT_FALSE(text->gameObject().activeSelf());
  engine::Time::SetTimeScale(0.07f);
  Combat<game::SoccerController>().StrikeStartedEvent.Invoke();
  EXPECT_TRUE(text->gameObject().activeSelf());
  std::vector<std::string> seen;
  int frames = 0;
  // Three real seconds are 180 frames. On game time at 7 % they would take about 2570, far beyond
  // the limit of 400.
  for (; frames < 400 && text->gameObject().activeSelf(); ++frames) {
    Frames(1);
    seen.push_back(text->text);
  }
  engine::Time::SetTimeScale(1.0f);
  EXPECT_NEAR(frames, 180, 2);  // three seconds of real frames although the game runs at 7 %
  ASSERT_GT(seen.size(), 10u);
  // The last entry was read after the frame that hid the label, which keeps its final "0.00". The
  // one before it is the last text seen while the label still showed.
  EXPECT_EQ(seen[seen.size() - 2].size(), 4u);  // "d.dd"
  EXPECT_EQ(seen.back(), "0.00");
  // The first text is read one frame into the count, so it is just under three seconds.
  EXPECT_GT(std::stof(seen.front()), 2.9f);
}

TEST_F(MatchControlsTest, TutorialShowsThePassHintAtKickOffAndTheStrikeHintWhileAiming) {
  engine::GameObject* hints = At("Tutorial/Hints");
  UntilPlay();
  EXPECT_TRUE(hints->activeSelf());
  EXPECT_TRUE(At("Tutorial/Hints/TapHand")->activeSelf());
  // 12 frames are 0.2 s. The bounds check that the hand has grown but not beyond its largest size,
  // not an exact point of the pulse.
  Frames(12);  // the hand pulses from 1 towards 1.2
  float scale = At("Tutorial/Hints/TapHand")->transform().localScale().x;
  EXPECT_GT(scale, 1.05f);
  EXPECT_LE(scale, 1.2f);

  auto& rules = Combat<game::SoccerController>();
  // The strike takes the whole hint group away. When aiming starts the group comes back with the
  // strike hint in place of the hand, so the group and its children are checked separately.
  rules.OnSoccerStrikeEvent.Invoke();
  EXPECT_FALSE(hints->activeSelf());
  rules.StrikeStartedEvent.Invoke();
  EXPECT_TRUE(hints->activeSelf());
  EXPECT_FALSE(At("Tutorial/Hints/TapHand")->activeSelf());
  EXPECT_TRUE(At("Tutorial/Hints/StrikeHint")->activeSelf());
}

class PassedTutorialTest : public MatchControlsTest {
 protected:
  // Set in the main menu, before play is started, so that the match already begins with the
  // tutorial marked as passed.
  void BeforePlay() override { Service<game::IGameDataControl>().GetPlayerPrefsData().tutorialPassed = 1; }
};

TEST_F(PassedTutorialTest, NoHintIsShown) {
  UntilPlay();
  // Aiming would bring up the strike hint in a first match; kick-off has gone by as well, so
  // neither occasion shows a hint here.
  Combat<game::SoccerController>().StrikeStartedEvent.Invoke();
  EXPECT_FALSE(At("Tutorial/Hints")->activeSelf());
}

}  // namespace

namespace {

TEST_F(MatchControlsTest, AGoalSetsOffTheLevelsConfetti) {
  // The confetti belongs to the level and not to the interface, so it is looked up among all
  // objects. Its cannons wait inactive until the goal event switches them on.
  engine::GameObject* confetti = engine::GameObject::Find("Confetti");
  ASSERT_NE(confetti, nullptr);
  engine::Transform* left = confetti->transform().Find("Left Cannon");
  engine::Transform* right = confetti->transform().Find("Right Cannon");
  ASSERT_TRUE(left && right);
  EXPECT_FALSE(left->gameObject().activeSelf());
  Combat<game::SoccerController>().Goal.Invoke();
  EXPECT_TRUE(left->gameObject().activeSelf());
  EXPECT_TRUE(right->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST_F(MatchControlsTest, NoTapReachesPlayWhileARewardedVideoShows) {
  auto& rules = Combat<game::SoccerController>();
  auto& players = Combat<game::PlayersManager>();
  UntilPlay();
  // Waits until somebody has the ball, when a tap can change the selected player. Otherwise an
  // unchanged selection would say nothing about the video.
  RunUntil([&] { return rules.soccerBall() && rules.soccerBall()->owner(); });
  auto* tap = At("TapArea")->GetComponent<game::UITapButton>();
  game::IPlayerControl* before = players.selectedPlayer;

  Service<game::AdController>().BeginRewardedAdCampaign([](bool) {});
  ASSERT_TRUE(videos().IsShowing());
  tap->OnPointerDown();
  Frames(1);
  EXPECT_EQ(players.selectedPlayer, before);

  auto* video = videos().pending;
  // The listener is taken out of the service before it is told of the closing, so no video is
  // pending when the next tap comes.
  videos().pending = nullptr;
  video->RewardAdClosed();
  // The same tap now changes the selection, with no frame run since the closing. That shows it was
  // the video that held back the first one.
  tap->OnPointerDown();
  EXPECT_NE(players.selectedPlayer, before);
}

}  // namespace
