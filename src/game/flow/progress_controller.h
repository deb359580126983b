#pragma once
// ProgressController: which level scene is played next. Level scenes are the build's scenes under
// "Levels/Level_<n>/", one folder per stage, grouped in order of first appearance; each stage plays
// its first three scenes. Only the stage reached is saved; a run starts at the first level of the
// saved stage. After the last stage the game cycles through the third, fourth and fifth for ever.
//
// A developer can force the start: the resource "FootballDevSettings" ({"enable", "stage", "level"},
// 1-based) or the command line's --stage/--level (a DevStartOverride bound in the root container).
// A level file played with --level-file (a LevelFileOverride) is played on every attempt instead:
// winning it moves nothing on, and the saved stage is left alone.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace engine::di {
class Container;
}

namespace game {

class IGameDataControl;
class IAnalytics;

// The developer settings (the "FootballDevSettings" resource or the command line).
struct SettingsScriptable {
  bool enable = false;
  int stage = 1;  // 1-based
  int level = 1;  // 1-based
};

// Bound in the root container by the executable when --stage is given.
struct DevStartOverride {
  int stage = 1;
  int level = 1;
};

// Bound in the root container by the executable when --level-file is given; `path` is in the
// build list, appended after the stages were discovered.
struct LevelFileOverride {
  std::string path;
};

class ProgressController : public engine::Component {
 public:
  using LevelsStorage = std::vector<std::pair<std::string, std::vector<std::string>>>;

  int currentStage = 0;
  int currentLevel = 0;
  std::string sceneNameToLoad;

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;

  // Next level, or the next stage after a stage's third level; saves the stage, completes the
  // tutorial on reaching the third level of the first stage, reports the level start.
  void AdvanceLevel();
  // Back to the first level of the current stage; nothing is saved or reported.
  void ResetStage();

  int GetCurrentStageIndex() const { return currentStage; }
  int GetCurrentLevelIndex() const { return currentLevel; }
  const std::string& GetSceneNameToLoad() const { return sceneNameToLoad; }
  const LevelsStorage& levelsStorage() const { return _levelsStorage; }

  // The position in the stage list that stage index `stage` plays (see the class comment).
  static int StageIndexRule(int stage, int stageCount);
  // The level stages of a build list, in order of first appearance.
  static LevelsStorage DiscoverStages(const std::vector<std::string>& buildList);
  // Reads "FootballDevSettings"; a missing resource is "not enabled", a broken one is reported.
  static SettingsScriptable LoadDevSettings();

 private:
  // The `level`-th path of the stage at position `stageIndex`; throws std::out_of_range.
  const std::string& LevelPath(int stageIndex, int level) const;
  IAnalytics& Analytics();

  IGameDataControl* _gameDataControl = nullptr;
  IAnalytics* _analyticsControl = nullptr;
  engine::di::Container* _container = nullptr;  // for the analytics, bound after this service
  const DevStartOverride* _override = nullptr;
  const LevelFileOverride* _levelFile = nullptr;
  LevelsStorage _levelsStorage;
};

}  // namespace game
