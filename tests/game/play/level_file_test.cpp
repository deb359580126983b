// A level scene from outside the build list, given with --level-file, is played through the real
// flow like a level of the build; winning it leaves the saved progress where it was.
#include <filesystem>

#include <gtest/gtest.h>

#include "game/flow/progress_controller.h"
#include "game/play/play_fixture.h"
#include "platform/core/engine.h"

namespace {

class LevelFileTest : public testing_support::PlayTest {};

TEST_F(LevelFileTest, IsPlayedFromTheMenusPlayAndWonWithoutMovingTheSavedStage) {
  const std::filesystem::path folder = testing_support::MakeTempFolder("soccer-level-file");
  const std::filesystem::path file = folder / "MyLevel.scene";
  std::filesystem::copy_file(engine::Engine::DefaultAssetsRoot() / "Scenes/Levels/Level_1/Level_1_1.scene",
                             file);

  StartLevelFile(file);
  AttackWithGoodTaps();
  ShootAwayFromTheKeeper();
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(defeats, 0);
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();

  auto& progress = Service<game::ProgressController>();
  progress.AdvanceLevel();
  EXPECT_EQ(progress.GetSceneNameToLoad(), file.string()) << "the next attempt plays the file again";
  EXPECT_EQ(Record().currentStage, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
