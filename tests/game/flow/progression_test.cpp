// The level progression on made-up build lists: the stage index rule, advancing and saving, the
// tutorial flag, resetting, stage keys, out-of-range failures and the developer start.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow/progress_controller.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/save_report.h"
#include "game/service_doubles.h"
#include "game/ui/analytics_control.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/json_text.h"
#include "platform/core/scene_manager.h"
#include "platform/di/container.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

namespace fs = std::filesystem;
using game::PlayerPrefsData;
using game::ProgressController;

// Holds the player's record in memory. The getter returns a reference, so the controller under
// test changes the same record that the tests preset and read.
class FakeGameData : public game::IGameDataControl {
 public:
  PlayerPrefsData record = PlayerPrefsData::Defaults();
  PlayerPrefsData& GetPlayerPrefsData() override { return record; }
};

// "Scenes/Levels/Level_<s>/L<s>_<l>.scene" for `stages` stages of `levels` levels.
std::vector<std::string> Build(int stages, int levels = 3) {
  // These two scenes belong to no stage, so the stage search has to pass over them.
  std::vector<std::string> paths = {"Scenes/MainMenu.scene", "Scenes/CombatScene.scene"};
  for (int s = 1; s <= stages; ++s)
    for (int l = 1; l <= levels; ++l)
      paths.push_back("Scenes/Levels/Level_" + std::to_string(s) + "/L" + std::to_string(s) + "_" +
                      std::to_string(l) + ".scene");
  return paths;
}
std::string ReadFile(const std::string& path) {
  return testing_support::ReadTextFile(path);
}
std::string Scene(int stage, int level) {
  return "Scenes/Levels/Level_" + std::to_string(stage) + "/L" + std::to_string(stage) + "_" +
         std::to_string(level) + ".scene";
}

// While it exists, no file of this process can grow: every write fails as on a full disk.
class WritesFail {
 public:
  // Growing a file past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring
  // the signal first turns this into a failed write. Only the soft limit drops to 0; the hard
  // limit stays, so the destructor may raise it again. The limit holds for the whole process, so
  // keep the object's scope short.
  WritesFail() {
    getrlimit(RLIMIT_FSIZE, &_old);
    _oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = _old;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~WritesFail() {
    // The limit goes back up before the signal handler returns; the other order would leave a
    // moment in which a write could end the process.
    setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldSignal);
  }

 private:
  rlimit _old{};
  void (*_oldSignal)(int) = nullptr;
};

// Surrounds a ProgressController with a record saved in a temporary folder, a count of its save
// events and an analytics component reporting to a double. SetUp binds these in the container
// before Start creates a controller that looks for them.
class ProgressionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data = testing_support::MakeTempFolder("soccer-progression");
    gameData.record.serializedPath = (data / "PlayerPrefsData.json").string();
    test::KeepForTest(gameData.record.SaveDataEvent.Subscribe([this] { ++saves; }));
    engine().rootContainer().BindInstance<game::IGameDataControl>(&gameData);
    auto* analyticsObject = engine::GameObject::Create("AnalyticsControl");
    engine().rootContainer().BindInstance<game::AnalyticsControl, game::IAnalytics>(
        analyticsObject->AddComponent<game::AnalyticsControl>());
  }
  void TearDown() override {
    fs::remove_all(data);
    EngineTest::TearDown();
  }
  // The build list and the saved stage must be set before the component is added, because the
  // controller picks its scene while it is being created: the tests read sceneNameToLoad without
  // running a frame. A test may call this repeatedly; progress then points to the newest
  // controller.
  ProgressController& Start(std::vector<std::string> build, int savedStage = 0) {
    engine().scenes().SetBuildList(std::move(build));
    gameData.record.currentStage = savedStage;
    progress = engine::GameObject::Create("ProgressController")->AddComponent<ProgressController>();
    return *progress;
  }

  testing_support::InstalledServices services;
  fs::path data;
  FakeGameData gameData;
  ProgressController* progress = nullptr;
  int saves = 0;
};

TEST_F(ProgressionTest, AdvancingThreeTimesReachesTheNextStageAndSavesIt) {
  ProgressController& p = Start(Build(6));
  EXPECT_EQ(p.sceneNameToLoad, Scene(1, 1));
  p.AdvanceLevel();
  EXPECT_EQ(p.sceneNameToLoad, Scene(1, 2));
  p.AdvanceLevel();
  EXPECT_EQ(p.sceneNameToLoad, Scene(1, 3));
  p.AdvanceLevel();
  EXPECT_EQ(p.sceneNameToLoad, Scene(2, 1));
  // Both counters start at 0, so stage 1, level 0 is the scene L2_1.
  EXPECT_EQ(p.currentStage, 1);
  EXPECT_EQ(p.currentLevel, 0);
  EXPECT_EQ(gameData.record.currentStage, 1);
  // Reading the file into a fresh record shows that the stage reached the disk and not just the
  // record in memory.
  PlayerPrefsData saved;
  saved.FromJson(engine::OrderedJsonFromText(ReadFile(gameData.record.serializedPath)));
  EXPECT_EQ(saved.currentStage, 1);
  // Level starts 2, 3 and 4 were reported, each with its log line.
  EXPECT_THAT(services.analytics.levels, testing::ElementsAre(std::pair<std::string, int>{"start", 2},
                                                              std::pair<std::string, int>{"start", 3},
                                                              std::pair<std::string, int>{"start", 4}));
  EXPECT_TRUE(log().Contains("Stage: 2, Level: 1 Inc: 4"));
}

TEST_F(ProgressionTest, StagesPastTheLastCycleThroughTheThirdFourthAndFifth) {
  // Six stages take positions 0 to 5. Beyond them the position is 2 + saved % 3 in these cases: 6
  // gives position 2, the third stage, 8 gives position 4, the fifth, and 9 is back at position 2.
  const std::pair<int, int> cases[] = {{0, 1}, {5, 6}, {6, 3}, {7, 4}, {8, 5}, {9, 3}, {12, 3}};
  for (auto [saved, stage] : cases) {
    EXPECT_EQ(Start(Build(6), saved).sceneNameToLoad, Scene(stage, 1)) << "saved stage " << saved;
    // The saved number is kept as it is and not folded back into the list, so it goes on counting
    // the stages reached.
    EXPECT_EQ(progress->currentStage, saved);
  }
}

TEST_F(ProgressionTest, OnlyTheFirstThreeScenesOfAStageArePlayed) {
  ProgressController& p = Start(Build(6, 5));
  for (int level = 1; level <= 3; ++level) {
    EXPECT_EQ(p.sceneNameToLoad, Scene(1, level));
    p.AdvanceLevel();
  }
  // The fourth and fifth scenes are in the build list but are skipped: the third step already
  // leads to the next stage.
  EXPECT_EQ(p.sceneNameToLoad, Scene(2, 1));
}

TEST_F(ProgressionTest, ReachingTheThirdLevelOfTheFirstStagePassesTheTutorialOnce) {
  ProgressController& p = Start(Build(6));
  p.AdvanceLevel();
  EXPECT_EQ(gameData.record.tutorialPassed, 0);
  EXPECT_EQ(saves, 1);
  p.AdvanceLevel();
  EXPECT_EQ(gameData.record.tutorialPassed, 1);
  // This step saves twice, so the count goes from 1 to 3.
  EXPECT_EQ(saves, 3);  // the stage, then the tutorial flag
  p.AdvanceLevel();
  p.AdvanceLevel();
  p.AdvanceLevel();
  EXPECT_EQ(gameData.record.tutorialPassed, 1);
  // Three more steps add one save each. The last of them reaches the third level of the second
  // stage, which does not touch the flag again.
  EXPECT_EQ(saves, 6);
}

TEST_F(ProgressionTest, ResetStageGoesBackToTheFirstLevelWithoutSavingOrReporting) {
  ProgressController& p = Start(Build(6), 2);
  // Moves off the first level, so that the reset has something to undo.
  p.AdvanceLevel();
  const int savesBefore = saves;
  const size_t reportsBefore = services.analytics.levels.size();
  p.ResetStage();
  EXPECT_EQ(p.currentLevel, 0);
  EXPECT_EQ(p.currentStage, 2);
  EXPECT_EQ(p.sceneNameToLoad, Scene(3, 1));
  EXPECT_EQ(saves, savesBefore);
  EXPECT_EQ(services.analytics.levels.size(), reportsBefore);
}

TEST_F(ProgressionTest, StageKeysAreComparedAsTextAndScenesJoinTheirFolder) {
  // Level_1 and Level_01 stay apart although their numbers are equal. The two Level_1 scenes join
  // although others stand between them, and the stages keep the order in which they first appear.
  // Level_3 drops out because its parent folder is not Levels, and "Level_" because it has no
  // number.
  auto stages = ProgressController::DiscoverStages(
      {"Scenes/Levels/Level_1/a.scene", "Scenes/Levels/Level_01/b.scene", "Scenes/Other/Level_3/x.scene",
       "Scenes/Levels/Level_1/c.scene", "Levels/Level_12/d.scene", "Scenes/Levels/Level_/e.scene"});
  ASSERT_EQ(stages.size(), 3u);
  EXPECT_EQ(stages[0].first, "Level_1");
  EXPECT_THAT(stages[0].second,
              testing::ElementsAre("Scenes/Levels/Level_1/a.scene", "Scenes/Levels/Level_1/c.scene"));
  EXPECT_EQ(stages[1].first, "Level_01");
  EXPECT_EQ(stages[2].first, "Level_12");
}

TEST_F(ProgressionTest, OutOfRangeLookupsFailAndKeepTheSceneToLoad) {
  // A stage of two scenes: the step to its third level fails after saving, without a report.
  std::vector<std::string> build = Build(6);
  build.erase(std::find(build.begin(), build.end(), Scene(1, 3)));
  ProgressController& p = Start(build);
  p.AdvanceLevel();
  const size_t reports = services.analytics.levels.size();
  // The step has already moved currentLevel to 2 when the lookup throws, so after a failure the
  // counter is ahead of the scene, which stays at the second level.
  EXPECT_THROW(p.AdvanceLevel(), std::out_of_range);
  EXPECT_EQ(p.sceneNameToLoad, Scene(1, 2));
  EXPECT_EQ(p.currentLevel, 2);
  EXPECT_EQ(services.analytics.levels.size(), reports);

  // Fewer than five stages once past the last one: the start fails and nothing is chosen.
  log().Clear();
  // A failure while the controller is created ends in the log, not in an exception for the caller.
  // Saved stage 4 asks for position 2 + 4 % 3 = 3, and three stages end at position 2.
  EXPECT_EQ(Start(Build(3), 4).sceneNameToLoad, "");
  ASSERT_EQ(log().Errors().size(), 1u);
  EXPECT_THAT(log().Errors()[0], testing::HasSubstr("no stage at position 3"));
  // Saved stage 3 of 3 still plays the third stage.
  EXPECT_EQ(Start(Build(3), 3).sceneNameToLoad, Scene(3, 1));
}

TEST_F(ProgressionTest, DeveloperSettingsAndTheCommandLineChooseTheStart) {
  WriteAsset("Resources/FootballDevSettings.json", R"({"enable": true, "stage": 2, "level": 3})");
  // The settings count from 1 and win over the saved stage 5. The level picks just the scene to
  // load: currentLevel stays 0 although the third scene is chosen.
  ProgressController& p = Start(Build(6), 5);
  EXPECT_EQ(p.sceneNameToLoad, Scene(2, 3));
  EXPECT_EQ(p.currentStage, 1);
  EXPECT_EQ(p.currentLevel, 0);

  WriteAsset("Resources/FootballDevSettings.json", R"({"enable": false, "stage": 2, "level": 3})");
  // With enable false the other members are ignored and the saved stage 5 leads to the sixth
  // stage.
  EXPECT_EQ(Start(Build(6), 5).sceneNameToLoad, Scene(6, 1));

  // The override reaches the controller through the container, so it has to be bound before Start.
  // A later binding takes the place of the earlier one.
  engine().rootContainer().BindOwned(std::make_unique<game::DevStartOverride>(game::DevStartOverride{4, 2}));
  EXPECT_EQ(Start(Build(6), 0).sceneNameToLoad, Scene(4, 2));

  // A developer start below the stage reached leaves the saved stage where it was.
  engine().rootContainer().BindOwned(std::make_unique<game::DevStartOverride>(game::DevStartOverride{1, 3}));
  ProgressController& low = Start(Build(6), 5);
  low.AdvanceLevel();
  EXPECT_EQ(gameData.record.currentStage, 5);

  // Unlike a saved stage, a developer stage past the end is not cycled: stage 7 of 6 chooses
  // nothing and logs one error.
  engine().rootContainer().BindOwned(std::make_unique<game::DevStartOverride>(game::DevStartOverride{7, 1}));
  log().Clear();
  EXPECT_EQ(Start(Build(6)).sceneNameToLoad, "");
  EXPECT_EQ(log().Errors().size(), 1u);
}

TEST_F(ProgressionTest, MalformedDeveloperSettingsAreReportedNamingTheFileAndIgnored) {
  // The first text is cut off and cannot be parsed. The others are valid JSON of the wrong shape,
  // and values are not converted: "yes" is no truth value, and neither "2" nor 1.5 is a whole
  // number.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"enable": true, "stage": 2,)", "parse error"},
      {R"([true, 2, 1])", "not a JSON object"},
      {R"({"enable": "yes", "stage": 2})", "member 'enable' is not true or false"},
      {R"({"enable": true, "stage": "2"})", "member 'stage' is not a whole number"},
      {R"({"enable": true, "stage": 2, "level": 1.5})", "member 'level' is not a whole number"},
  };
  for (auto [text, problem] : cases) {
    SCOPED_TRACE(text);
    const std::string path = WriteAsset("Resources/FootballDevSettings.json", text);
    // Clears the previous case's error, so that exactly one error per case can be required.
    log().Clear();
    EXPECT_EQ(Start(Build(6), 1).sceneNameToLoad, Scene(2, 1));  // the saved stage, as without settings
    ASSERT_EQ(log().Errors().size(), 1u);
    EXPECT_THAT(log().Errors()[0], testing::HasSubstr(path));
    EXPECT_THAT(log().Errors()[0], testing::HasSubstr(problem));
  }
}

}  // namespace

// A save into a folder whose writes fail: the error is reported (log and the on-screen notice's
// event), the old record survives, play goes on, and the next change saves everything.
TEST_F(ProgressionTest, AFailedSaveIsReportedKeepsTheOldRecordAndPlayGoesOn) {
  ProgressController& p = Start(Build(6));
  // Writes one good record first, so that there is an old file whose survival can be checked.
  p.AdvanceLevel();
  const std::string before = ReadFile(gameData.record.serializedPath);
  std::vector<std::string> notices;
  engine::Subscription notice =
      game::SaveFailed().Subscribe([&](const std::string& why) { notices.push_back(why); });
  {
    // Lives for this one step; the next step needs working writes again.
    WritesFail full;
    EXPECT_NO_THROW(p.AdvanceLevel());  // to the third level: the stage and the tutorial flag
  }
  // Ends the subscription, whose callback writes into the local list of notices.
  notice.Reset();
  EXPECT_EQ(p.sceneNameToLoad, Scene(1, 3));
  EXPECT_EQ(gameData.record.tutorialPassed, 1);
  // The stage and the tutorial flag are saved separately, so two saves fail and two notices
  // arrive.
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_TRUE(
      log().Contains("The progress was not saved (play goes on; the next change saves again): Cannot write " +
                     gameData.record.serializedPath));
  // The file has to match the earlier text completely: a save that emptied or shortened it before
  // failing would show here.
  EXPECT_EQ(ReadFile(gameData.record.serializedPath), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);  // no temporary left
  EXPECT_EQ(services.analytics.levels.size(), 2u);  // the level start is still reported

  p.AdvanceLevel();
  PlayerPrefsData saved;
  saved.FromJson(engine::OrderedJsonFromText(ReadFile(gameData.record.serializedPath)));
  EXPECT_EQ(saved.currentStage, 1);
  // The flag was set while writes failed. It reaches the disk now because a save writes the whole
  // record, not just the latest change.
  EXPECT_EQ(saved.tutorialPassed, 1);
}
