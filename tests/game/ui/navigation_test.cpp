// The buttons that leave a level attempt, pressed in the running game.
#include <gtest/gtest.h>

#include "game/flow/flow_control.h"
#include "game/flow/progress_controller.h"
#include "game/ui/in_match_fixture.h"
#include "game/ui/last_chance.h"
#include "game/ui/navigation_buttons.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

class NavigationTest : public testing_support::InMatchTest {
 protected:
  // A button component on a new object of the interface scene, as the end screens carry them.
  template <class T>
  T& Button(engine::GameObject** reviveTimer = nullptr) {
    engine::GameObject* o = engine::GameObject::Create("Button", &gui->transform());
    o->SetActive(false);
    T* button = o->AddComponent<T>();
    if constexpr (std::is_same_v<T, game::RestartCurrentStageButton>) {
      *reviveTimer = engine::GameObject::Create("ReviveTimer", &gui->transform());
      button->_reviveTimer = *reviveTimer;
    }
    o->SetActive(true);
    return *button;
  }
};

TEST_F(NavigationTest, ExitDuringSlowMotionReturnsToTheMenuAtNormalSpeed) {
  engine::Time::SetTimeScale(0.07f);
  Button<game::ExitToMainMenuButton>().OnPointerDownButton();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  RunUntil([&] { return LoadedScenes() == std::set<std::string>{"MainMenu"} && Idle(); });
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(NavigationTest, AFailedVideoShowsTheReviveTimerAgainAndASecondPressAsksAgain) {
  engine::GameObject* timer = nullptr;
  auto& retry = Button<game::RestartCurrentStageButton>(&timer);
  retry.OnPointerDownButton();
  ASSERT_NE(videos().pending, nullptr);
  auto* first = videos().pending;
  videos().pending = nullptr;
  first->RewardFailedToShow();
  EXPECT_TRUE(timer->activeSelf());
  EXPECT_EQ(log().Count("REWARD FAILED TO SHOW"), 1);
  EXPECT_EQ(ActiveScene(), "Level_1_1");  // still on the loss screen

  retry.OnPointerDownButton();
  ASSERT_NE(videos().pending, nullptr);
  auto* second = videos().pending;
  videos().pending = nullptr;
  second->RewardEarned();
  second->RewardAdClosed();
  EXPECT_FALSE(timer->activeSelf());
  RunUntil([&] {
    return ActiveScene() == "Level_1_1" && Idle() && engine::GameObject::Find("ReviveTimer") == nullptr;
  });
  ASSERT_FALSE(analytics().levels.empty());
  EXPECT_EQ(analytics().levels.back(), (std::pair<std::string, int>{"reset", 1}));
}

TEST_F(NavigationTest, RestartingTheStageGoesBackToItsFirstLevel) {
  auto& progress = Service<game::ProgressController>();
  progress.AdvanceLevel();
  ASSERT_EQ(progress.currentLevel, 1);
  Button<game::RestartWholeLevelButton>().OnPointerDownButton();
  EXPECT_EQ(progress.currentLevel, 0);
  RunUntil([&] { return ActiveScene() == "Level_1_1" && Idle(); });
  EXPECT_EQ(analytics().levels.back(), (std::pair<std::string, int>{"reset", 1}));
}

TEST_F(NavigationTest, NextLevelButtonIsLockedForItsFirstSecond) {
  engine::GameObject* o = engine::GameObject::Create("Next", &gui->transform());
  o->SetActive(false);
  auto* button = o->AddComponent<engine::ui::Button>();
  auto* image = o->AddComponent<engine::ui::Image>();
  auto* next = o->AddComponent<game::StartNextStageButton>();
  next->_text = engine::GameObject::Create("Text", &o->transform());
  o->SetActive(true);
  Frames(1);
  EXPECT_FALSE(button->enabled());
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(next->_text->activeSelf());
  Frames(58);
  EXPECT_FALSE(button->enabled());
  Frames(3);
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(next->_text->activeSelf());
}

void GameSecondsPass(float seconds) {
  const double end = engine::Time::time() + seconds;
  while (engine::Time::time() < end) engine::Engine::Get().Step(1.0f / 60);
}

// Presses and releases a button of the interface scene through the input system, in one frame.
void TapOn(engine::GameObject& button) {
  const glm::vec2 at = button.GetComponent<engine::ui::RectTransform>()->screenRect().center();
  engine::InputSystem::Get().Push(engine::InputEvent::Down(at));
  engine::InputSystem::Get().Push(engine::InputEvent::Up(at));
}

// A player who lets the defenders take the ball, declines the replay, taps the menu button and then
// the restart button while the screen is still there: only the first tap changes scenes, and the
// later ones find nothing of the old attempt to use.
TEST_F(NavigationTest, TapsAfterTheMenuButtonWhileTheAttemptUnloadsChangeNothing) {
  engine::Transform* noThanks = gui->transform().Find("EndScreens/DefeatScreen/LastChance/NoThanks");
  engine::Transform* lose = gui->transform().Find("EndScreens/DefeatScreen/LoseScreen");
  ASSERT_TRUE(noThanks && lose);
  RunUntil([&] { return noThanks->gameObject().activeInHierarchy(); }, 3000);
  GameSecondsPass(game::UINoThanksLastChance::kDelay + 0.1f);  // it shows after a moment
  TapOn(noThanks->gameObject());
  RunUntil([&] { return lose->gameObject().activeInHierarchy(); }, 60);

  TapOn(lose->Find("MenuButton")->gameObject());
  Frames(1);
  engine::Handle<engine::GameObject> restart(&lose->Find("RestartStageButton")->gameObject());
  engine::Handle<engine::GameObject> menu(&lose->Find("MenuButton")->gameObject());
  for (int i = 0; i < 30 && restart && menu; ++i) {
    TapOn(i % 2 ? *menu : *restart);
    Frames(1);
  }
  RunUntil([&] { return LoadedScenes() == std::set<std::string>{"MainMenu"} && Idle(); });
  for (const auto& [what, level] : analytics().levels) EXPECT_NE(what, "reset");
  EXPECT_EQ(log().Errors(), std::vector<std::string>{});
}

// Leaving from the pause screen and tapping where the pause button still shows while the attempt
// unloads: the menu comes at normal speed, and the next attempt's intro runs.
TEST_F(NavigationTest, APauseTappedWhileLeavingDoesNotStopTheNextAttempt) {
  engine::Transform* pause = gui->transform().Find("PauseButton");
  engine::Transform* exit = gui->transform().Find("PauseScreen/PausePanel/ExitButton");
  ASSERT_TRUE(pause && exit);
  RunUntil([&] { return pause->gameObject().GetComponent<engine::ui::Button>()->IsInteractable(); }, 600);
  TapOn(pause->gameObject());
  Frames(2);
  ASSERT_TRUE(exit->gameObject().activeInHierarchy());
  TapOn(exit->gameObject());
  Frames(1);
  engine::Handle<engine::GameObject> button(&pause->gameObject());
  for (int i = 0; i < 30 && button; ++i) {
    TapOn(*button);
    Frames(1);
  }
  RunUntil([&] { return LoadedScenes() == std::set<std::string>{"MainMenu"} && Idle(); });
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
