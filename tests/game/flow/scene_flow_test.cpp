// Scenario tests of the game flow on the real scene files: start-up, play, restart, back to the
// menu, the intro countdown and the outro.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/actor.h"
#include "game/actors/player_control.h"
#include "game/actors/players_manager.h"
#include "game/camera/camera_controller.h"
#include "game/flow/combat_controller.h"
#include "game/flow/composition_root.h"
#include "game/flow/flow_control.h"
#include "game/flow/level_island.h"
#include "game/flow/loading_screen_ui.h"
#include "game/flow/progress_controller.h"
#include "game/flow/time_control.h"
#include "game/game_fixture.h"
#include "game/input/input_manager.h"
#include "game/input/ui_aim_drag.h"
#include "game/persistence/game_data_control.h"
#include "game/soccer/power_bar.h"
#include "game/soccer/soccer_controller.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "support/kept_subscriptions.h"

namespace {

using testing_support::GameTest;
using Scenes = std::set<std::string>;

const Scenes kPlaying = {"LoadingScene", "CombatScene", "Level_1_1", "InGameGUI"};

std::string DefaultRecordText() {
  std::string text =
      "{\n  \"currency\": 0,\n  \"idSkinItem\": 0,\n  \"stageId\": 0,\n  \"shopItemBought\": [\n    1";
  for (int i = 1; i < 100; ++i) text += ",\n    0";
  text +=
      "\n  ],\n  \"currentStage\": 0,\n  \"vibration\": 1,\n  \"sound\": 1,\n  \"tutorialPassed\": 0,\n  "
      "\"quality\": 0\n}\n";
  return text;
}

class FlowTest : public GameTest {
 protected:
  game::FlowControl& Flow() { return Service<game::FlowControl>(); }

  engine::Scene& Combat() {
    engine::Scene* s = engine().scenes().GetSceneByName("CombatScene");
    EXPECT_NE(s, nullptr);
    return *s;
  }
  template <class T>
  T* CombatService() {
    return Combat().container()->TryResolve<T>();
  }

  // Counts the flow's loading events from now on.
  void CountLoadingEvents() {
    test::KeepForTest(Flow().StartLoading.Subscribe([this] { ++starts; }));
    test::KeepForTest(Flow().FinishLoading.Subscribe([this] { ++finishes; }));
  }
  // Presses play and runs until the start routine has raised FinishLoading.
  void Play() {
    int before = finishes;
    Flow().RunGameStartProcess();
    RunUntil([&] { return finishes > before; });
  }
  // What the restart button does: unload the level, then restart, in the same frame.
  void Restart() {
    int before = finishes;
    auto* root = CombatService<game::CompositionRoot>();
    Flow().StartRoutine(root->UnloadLevelRoutine());
    Flow().RunRestartGame();
    RunUntil([&] { return finishes > before; });
  }
  // Runs until the level scene has become active after a (re)load of the combat scene.
  void UntilLevelActive() {
    RunUntil([&] { return ActiveScene().rfind("Level_", 0) == 0; });
  }

  int starts = 0;
  int finishes = 0;
};

// The frame-by-frame order of the three routines: every scene event and loading event with its
// frame, counted from the frame in which the routine was started ("e": at the end of that frame). A load
// takes three frames and an unload one; a wait resumes the frame after the operation is done, at the end of
// that frame. The level's own load (started by the combat scene's composition root) runs in between.
class FlowTraceTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Boot();
    auto note = [this](const std::string& what) {
      if (!recording) return;  // not while the engine shuts down
      const bool endOfFrame = engine().phase() == engine::FramePhase::EndOfFrame;
      trace.push_back(std::to_string(engine::Time::frameCount() - start) + (endOfFrame ? "e " : " ") + what);
    };
    test::KeepForTest(
        engine().scenes().sceneLoaded.Subscribe([note](engine::Scene& s) { note("loaded " + s.name()); }));
    test::KeepForTest(engine().scenes().sceneUnloaded.Subscribe(
        [note](engine::Scene& s) { note("unloaded " + s.name()); }));
    test::KeepForTest(engine().scenes().activeSceneChanged.Subscribe(
        [note](engine::Scene*, engine::Scene* s) { note("active " + (s ? s->name() : "")); }));
    test::KeepForTest(Flow().StartLoading.Subscribe([note] { note("StartLoading"); }));
    test::KeepForTest(Flow().FinishLoading.Subscribe([note] { note("FinishLoading"); }));
  }
  // Starts a routine on the flow's object and runs until every routine and scene operation is done.
  std::vector<std::string> Run(const std::function<void()>& begin) {
    trace.clear();
    start = engine::Time::frameCount();
    recording = true;
    begin();
    RunUntil([&] { return Idle(); });
    recording = false;
    return trace;
  }

  std::vector<std::string> trace;
  int start = 0;
  bool recording = false;
};

TEST_F(FlowTraceTest, RoutinesLoadActivateAndUnloadInTheirOrderFrameByFrame) {
  EXPECT_THAT(Run([&] { Flow().RunGameStartProcess(); }),
              testing::ElementsAre("3 loaded LoadingScene", "4e StartLoading", "7 loaded CombatScene",
                                   "8e active CombatScene", "10 loaded Level_1_1", "11e active Level_1_1",
                                   "13 loaded InGameGUI", "15 unloaded MainMenu", "16e FinishLoading"));
  auto* root = CombatService<game::CompositionRoot>();
  EXPECT_THAT(Run([&] {
                Flow().StartRoutine(root->UnloadLevelRoutine());
                Flow().RunRestartGame();
              }),
              testing::ElementsAre("0 active LoadingScene", "0 StartLoading", "1 unloaded Level_1_1",
                                   "2 unloaded CombatScene", "4 unloaded InGameGUI", "8 loaded CombatScene",
                                   "9e active CombatScene", "11 loaded Level_1_1", "12e active Level_1_1",
                                   "14 loaded InGameGUI", "15 FinishLoading"));
  root = CombatService<game::CompositionRoot>();
  EXPECT_THAT(Run([&] {
                Flow().StartRoutine(root->UnloadLevelRoutine());
                Flow().StartRoutine(Flow().GameOverProcess());
              }),
              testing::ElementsAre("0 active LoadingScene", "1 unloaded Level_1_1", "2 unloaded CombatScene",
                                   "4 unloaded InGameGUI", "8 loaded MainMenu", "10 active MainMenu",
                                   "10 unloaded LoadingScene"));

  // The menu from a boot scene (here the loading scene): the held-back load is let through once it
  // reaches 0.9, so it takes its three frames, and the routine makes the menu active the frame after.
  Run([&] {
    engine().scenes().UnloadSceneAsync("MainMenu");
    game::ActivateScene(engine().scenes().LoadSceneNow("LoadingScene").name());
  });
  EXPECT_THAT(Run([&] { Flow().RunGameLoadingProcess(); }),
              testing::ElementsAre("3 loaded MainMenu", "4 active MainMenu"));
}

TEST_F(FlowTest, StartUpCreatesTheSixServicesInOrderAndTheDefaultRecord) {
  Boot();
  std::vector<std::string> roots;
  for (engine::GameObject* o : engine().scenes().persistentScene().GetRootGameObjects())
    roots.push_back(o->name);
  EXPECT_THAT(roots, testing::ElementsAre("ProjectContext", "FlowControl", "GameDataControl", "DataManager",
                                          "ProgressController", "AdController", "AnalyticsControl",
                                          "SaveFailedNotice"));
  EXPECT_EQ(ReadFile(RecordPath()), DefaultRecordText());
  EXPECT_EQ(Service<game::IGameDataControl>().GetPlayerPrefsData().serializedName, "PlayerPrefsData");
  EXPECT_EQ(Service<game::ProgressController>().sceneNameToLoad, "Scenes/Levels/Level_1/Level_1_1.scene");
  EXPECT_EQ(analytics().initialized, 1);
  EXPECT_EQ(LoadedScenes(), Scenes{"MainMenu"});
  Frames(1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 300);
  EXPECT_FALSE(Flow().loadingScreenLoaded);
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(FlowTest, PlayLoadsLoadingCombatLevelAndInterfaceWithTheLevelActive) {
  Boot();
  CountLoadingEvents();
  Flow().RunGameStartProcess();
  RunUntil([&] { return starts == 1; });
  auto* loadingScreen = engine::GameObject::FindObjectOfType<game::LoadingScreenUI>();
  ASSERT_NE(loadingScreen, nullptr);
  EXPECT_TRUE(loadingScreen->screen->activeSelf());  // shown by StartLoading
  RunUntil([&] { return finishes == 1; });
  EXPECT_FALSE(loadingScreen->screen->activeSelf());  // hidden by FinishLoading
  UntilLevelActive();
  EXPECT_EQ(LoadedScenes(), kPlaying);
  EXPECT_EQ(ActiveScene(), "Level_1_1");
  EXPECT_TRUE(Flow().loadingScreenLoaded);
  EXPECT_EQ(starts, 1);

  // The combat scope found its nine scene services and prepared the pooled factories.
  EXPECT_NE(CombatService<game::PlayersManager>(), nullptr);
  EXPECT_NE(CombatService<game::CombatController>(), nullptr);
  EXPECT_NE(CombatService<game::SoccerController>(), nullptr);
  EXPECT_NE(CombatService<game::CompositionRoot>(), nullptr);
  EXPECT_NE(CombatService<game::CameraController>(), nullptr);
  EXPECT_NE(CombatService<game::ITimeControl>(), nullptr);
  EXPECT_NE(CombatService<game::PowerBar>(), nullptr);
  EXPECT_NE(CombatService<game::InputManager>(), nullptr);
  EXPECT_NE(CombatService<game::UIAimDrag>(), nullptr);
  EXPECT_NE(CombatService<game::PlayerControl::NPCFactory>(), nullptr);
  EXPECT_NE(CombatService<game::Actor::Factory>(), nullptr);
  EXPECT_NE(CombatService<game::NNPCActor::NPSFactory>(), nullptr);
  auto* pool = CombatService<game::PlayerControlFooPool>();
  ASSERT_NE(pool, nullptr);
  // The pool built one character in advance; the level's footballers are taken from it.
  EXPECT_EQ(pool->NumActive(), int(CombatService<game::PlayersManager>()->mainPlayer.size()));

  auto* root = CombatService<game::CompositionRoot>();
  EXPECT_EQ(root->loadedLevelName, "Level_1_1");
  ASSERT_NE(root->GetLevelIsland(), nullptr);
  EXPECT_NE(root->GetLevelIsland()->LevelExit(), nullptr);
}

TEST_F(FlowTest, RestartTwiceReusesTheLoadingSceneAndRaisesStartLoadingEachTime) {
  Boot();
  CountLoadingEvents();
  Play();
  UntilLevelActive();
  for (int round = 1; round <= 2; ++round) {
    Restart();
    UntilLevelActive();
    EXPECT_EQ(starts, 1 + round);
    EXPECT_EQ(LoadedScenes(), kPlaying);
    EXPECT_EQ(ActiveScene(), "Level_1_1");
  }
  EXPECT_EQ(log().Count("Scene loaded: LoadingScene"), 1);
  EXPECT_EQ(log().Count("Scene loaded: CombatScene"), 3);
}

TEST_F(FlowTest, GameOverReturnsToTheMenuAloneAndANewPlayLoadsTheLoadingSceneAgain) {
  Boot();
  CountLoadingEvents();
  Play();
  UntilLevelActive();
  // What the exit button does: unload the level, then the game-over routine on the flow's object.
  Flow().StartRoutine(CombatService<game::CompositionRoot>()->UnloadLevelRoutine());
  Flow().StartRoutine(Flow().GameOverProcess());
  RunUntil([&] { return !Flow().loadingScreenLoaded; });
  Frames(2);
  EXPECT_EQ(LoadedScenes(), Scenes{"MainMenu"});
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(starts, 1);  // neither event is raised by the game-over routine
  EXPECT_EQ(finishes, 1);

  Play();
  UntilLevelActive();
  EXPECT_EQ(LoadedScenes(), kPlaying);
  EXPECT_EQ(log().Count("Scene loaded: LoadingScene"), 2);
}

TEST_F(FlowTest, NextLevelUnloadsTheLevelAdvancesAndRestartsFromTheInterfacesButton) {
  Boot();
  CountLoadingEvents();
  Play();
  UntilLevelActive();
  // The next-level button starts the routine on itself, in the interface scene that is reloaded.
  engine::GameObject* button = engine::GameObject::Find("InGameGUI");
  ASSERT_NE(button, nullptr);
  button->AddComponent<game::LoadingScreenUI>();  // any component to start the routine from
  button->GetComponent<game::LoadingScreenUI>()->StartRoutine(
      CombatService<game::CompositionRoot>()->SingleUnloadLevelRoutine());
  RunUntil([&] { return finishes == 2; });
  RunUntil([&] { return ActiveScene() == "Level_1_2"; });
  EXPECT_EQ(LoadedScenes(), (Scenes{"LoadingScene", "CombatScene", "Level_1_2", "InGameGUI"}));
  EXPECT_EQ(Service<game::ProgressController>().currentLevel, 1);
  EXPECT_TRUE(log().Contains("Stage: 1, Level: 2 Inc: 2"));
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(FlowTest, AutostartPlaysTheFirstLevelOfTheSavedStageThroughTheFlow) {
  std::string record = DefaultRecordText();
  record.replace(record.find("\"currentStage\": 0"), 17, "\"currentStage\": 1");
  WriteFile(RecordPath(), record);
  game::GameOptions options;
  options.autostart = true;
  Boot(options);
  const Scenes playing = {"LoadingScene", "CombatScene", "Level_2_1", "InGameGUI"};
  RunUntil([&] { return LoadedScenes() == playing; });
  EXPECT_EQ(ActiveScene(), "Level_2_1");
  EXPECT_THAT(analytics().levels, testing::ElementsAre(std::pair<std::string, int>{"start", 4}));
  RunUntil([&] { return log().Contains("Intro starts"); });
}

TEST_F(FlowTest, CommandLineStageAndLevelChooseTheStartAndCountFromOne) {
  game::GameOptions options;
  options.stage = 2;
  options.level = 3;
  Boot(options);
  EXPECT_EQ(Service<game::ProgressController>().sceneNameToLoad, "Scenes/Levels/Level_2/Level_2_3.scene");
  EXPECT_EQ(Service<game::ProgressController>().currentStage, 1);
  for (auto [stage, level] : {std::pair{0, 1}, std::pair{1, 0}}) {
    options.stage = stage;
    options.level = level;
    EXPECT_THROW(Boot(options), std::invalid_argument) << stage << " " << level;
  }
}

// The intro, the start of play and the outro of one attempt, with a player-side character in the
// registry so that the camera can be pointed at it.
class AttemptTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Boot();
    test::KeepForTest(engine().scenes().sceneLoaded.Subscribe([this](engine::Scene& scene) {
      if (scene.name() != "CombatScene") return;
      combat = scene.container()->Resolve<game::CombatController>();
      test::KeepForTest(combat->combatIntroTimeChanged.Subscribe([this](float t) {
        values.push_back(t);
        valueFrames.push_back(engine::Time::frameCount());
      }));
      test::KeepForTest(
          combat->combatStarts.Subscribe([this] { combatStartsFrame = engine::Time::frameCount(); }));
      test::KeepForTest(combat->combatEndsWin.Subscribe([this] { events.push_back("combatEndsWin"); }));
      test::KeepForTest(combat->combatEndsLoose.Subscribe([this] { events.push_back("combatEndsLoose"); }));
      test::KeepForTest(combat->outroStarts.Subscribe([this] { events.push_back("outroStarts"); }));
      test::KeepForTest(combat->outroEnds.Subscribe([this] {
        events.push_back("outroEnds");
        outroEndsFrame = engine::Time::frameCount();
      }));
      // The characters come with the level's spawners; here a bare body is taken from the player
      // pool and registered.
      player = scene.container()->Resolve<game::PlayerControlFooPool>()->Spawn(nullptr);
      scene.container()->Resolve<game::PlayersManager>()->RegisterPlayer(player);
    }));
    Flow().RunGameStartProcess();
  }

  game::CombatController* combat = nullptr;
  game::PlayerControl* player = nullptr;
  std::vector<float> values;
  std::vector<int> valueFrames;
  std::vector<std::string> events;
  int combatStartsFrame = -1;
  int outroEndsFrame = -1;
};

TEST_F(AttemptTest, IntroCountsDownTwoSecondsAt60FpsAndEndsTheFrameAfterReachingZero) {
  RunUntil([&] { return combatStartsFrame >= 0; });
  ASSERT_GE(values.size(), 3u);
  EXPECT_FLOAT_EQ(values[0], 2.0f);
  EXPECT_NEAR(values[1], 2.0f - 1.0f / 60, 1e-5);
  EXPECT_NEAR(values[2], 2.0f - 2.0f / 60, 1e-5);
  EXPECT_LE(values.back(), 0.0f);
  for (size_t i = 0; i + 1 < values.size(); ++i) EXPECT_GT(values[i], 0.0f) << i;
  for (size_t i = 1; i < valueFrames.size(); ++i) EXPECT_EQ(valueFrames[i], valueFrames[i - 1] + 1);
  // 2 s of 1/60 s frames plus the first value, and one step more: in float the sum of 120 steps
  // leaves a little above 0.
  EXPECT_EQ(values.size(), 122u);
  EXPECT_NEAR(values.back(), -1.0f / 60, 1e-4);
  EXPECT_EQ(combatStartsFrame, valueFrames.back() + 1);
  EXPECT_EQ(combat->state, game::CombatState::TheFight);
  engine::VirtualCamera* camera = Combat().container()->Resolve<game::CompositionRoot>()->_virtualCamera;
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->follow(), &player->transform());
  EXPECT_EQ(camera->lookAt(), &player->transform());
}

TEST_F(AttemptTest, TimeScaleZeroHoldsTheIntro) {
  RunUntil([&] { return values.size() >= 30; });
  engine::Time::SetTimeScale(0.0f);
  Frames(2);
  const size_t held = values.size();
  const float heldValue = values.back();
  Frames(600);
  EXPECT_EQ(combatStartsFrame, -1);
  EXPECT_GT(values.size(), held);  // still reported each frame, without moving
  EXPECT_FLOAT_EQ(values.back(), heldValue);
  engine::Time::SetTimeScale(1.0f);
  RunUntil([&] { return combatStartsFrame >= 0; }, 200);
}

TEST_F(AttemptTest, GoalInTheFirstFrameOfPlayWinsAndTheOutroEndsFourSecondsLater) {
  RunUntil([&] { return combatStartsFrame >= 0; });
  Frames(1);
  const int goalFrame = engine::Time::frameCount();
  Combat().container()->Resolve<game::SoccerController>()->Goal.Invoke();
  EXPECT_THAT(events, testing::ElementsAre("combatEndsWin", "outroStarts"));
  EXPECT_EQ(combat->state, game::CombatState::Outro);
  Frames(239);
  EXPECT_EQ(outroEndsFrame, -1);
  Frames(2);
  EXPECT_THAT(events, testing::ElementsAre("combatEndsWin", "outroStarts", "outroEnds"));
  EXPECT_EQ(outroEndsFrame - goalFrame, 240);
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(AttemptTest, TheFirstOutcomeStandsAndLaterOnesChangeNothing) {
  RunUntil([&] { return combatStartsFrame >= 0; });
  auto* rules = Combat().container()->Resolve<game::SoccerController>();
  rules->Defeat.Invoke();
  rules->Defeat.Invoke();
  rules->Goal.Invoke();
  Combat()
      .container()
      ->Resolve<game::CompositionRoot>()
      ->GetLevelIsland()
      ->LevelExit()
      ->PlayerEnteredToExit.Invoke();
  EXPECT_THAT(events, testing::ElementsAre("combatEndsLoose", "outroStarts"));
  Frames(241);
  EXPECT_EQ(std::count(events.begin(), events.end(), "outroEnds"), 1);
}

TEST_F(AttemptTest, ACharacterReachingTheOpenExitWinsAndOtherObjectsDoNot) {
  RunUntil([&] { return combatStartsFrame >= 0; });
  auto* exit = Combat().container()->Resolve<game::CompositionRoot>()->GetLevelIsland()->LevelExit();
  engine::GameObject* stone = engine::GameObject::Create("Stone");
  exit->OnBodyEntered(*stone);
  EXPECT_TRUE(events.empty());
  exit->exit = true;
  exit->OnBodyEntered(player->gameObject());
  EXPECT_TRUE(events.empty());
  exit->exit = false;
  exit->OnBodyEntered(player->gameObject());
  EXPECT_THAT(events, testing::ElementsAre("combatEndsWin", "outroStarts"));
}

}  // namespace
