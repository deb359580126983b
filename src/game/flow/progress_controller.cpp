/*
 * Turns the build's scene list and the saved stage into the path of the level scene to load.
 * OnCreate groups the scenes by stage folder, then takes the start from a level file, the
 * developer settings or the save, in that order of precedence. AdvanceLevel and ResetStage later
 * move the stage and level counters and look the path up again in the same list. Inject must run
 * first, since the save and the overrides come from the container.
 */
#include "game/flow/progress_controller.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/flow/i_analytics.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/save_report.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/di/container.h"

namespace game {

// With 5 stages, stage 4 plays position 4, stage 5 gives (5 - 5) % 3 + 2 = 2, stage 7 gives 4 and
// stage 8 is back at 2. Wrapped results reach 4, so they all exist only in a build of five stages
// or more; LevelPath throws for a missing position.
int ProgressController::StageIndexRule(int stage, int stageCount) {
  if (stage < stageCount) return stage;
  return (stage - stageCount) % 3 + 2;
}

namespace {

// The stage key of a path: the folder name of the first match of "Levels/Level_<digits>/", or
// nothing. (Written out by hand: the pattern is fixed and std::regex is heavy for it.)
std::optional<std::string> StageKey(const std::string& path) {
  static const std::string prefix = "Levels/Level_";
  // A prefix not followed by digits and a slash does not end the search: the next occurrence in
  // the path is tried.
  for (size_t at = path.find(prefix); at != std::string::npos; at = path.find(prefix, at + 1)) {
    size_t end = at + prefix.size();
    while (end < path.size() && path[end] >= '0' && path[end] <= '9') ++end;
    // For "Levels/Level_12/A", at is 0 and end stops at 15; skipping the 7 characters of "Levels/"
    // leaves the 8 of the folder name.
    if (end > at + prefix.size() && end < path.size() && path[end] == '/')
      return path.substr(at + 7, end - (at + 7));  // "Level_12"
  }
  return std::nullopt;
}

}  // namespace

ProgressController::LevelsStorage ProgressController::DiscoverStages(
    const std::vector<std::string>& buildList) {
  LevelsStorage stages;
  for (const std::string& path : buildList) {
    std::optional<std::string> key = StageKey(path);
    if (!key) continue;
    // The linear search keeps build order: if Level_2 is listed before Level_1, it gets position
    // 0.
    auto it = std::find_if(stages.begin(), stages.end(), [&](auto& s) { return s.first == *key; });
    if (it == stages.end()) it = stages.insert(stages.end(), {*key, {}});
    it->second.push_back(path);
  }
  return stages;
}

SettingsScriptable ProgressController::LoadDevSettings() {
  SettingsScriptable settings;
  std::optional<std::string> text = engine::Resources::LoadText("FootballDevSettings");
  if (!text) return settings;
  try {
    auto json = engine::JsonFromText(*text);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    // Types are checked before reading because the JSON library converts between number types: a
    // stage of 2.5 would be cut to 2 without an error.
    if (json.contains("enable") && !json.at("enable").is_boolean())
      throw std::runtime_error("member 'enable' is not true or false");
    for (const char* name : {"stage", "level"})
      if (json.contains(name) && !json.at(name).is_number_integer())
        throw std::runtime_error(std::string("member '") + name + "' is not a whole number");
    settings.enable = json.value("enable", false);
    settings.stage = json.value("stage", 1);
    settings.level = json.value("level", 1);
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Resources::PathOf("FootballDevSettings") +
                            ": cannot read the developer settings (ignored): " + e.what());
    // The defaults have enable false, so a broken file leads to the start from the save.
    settings = {};
  }
  return settings;
}

void ProgressController::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
  _override = container.TryResolve<DevStartOverride>();
  _levelFile = container.TryResolve<LevelFileOverride>();
  _container = &container;
}

IAnalytics& ProgressController::Analytics() {
  // A failed lookup is not remembered, so the next call tries again.
  if (!_analyticsControl && _container) _analyticsControl = _container->TryResolve<IAnalytics>();
  if (!_analyticsControl) throw std::logic_error("ProgressController: no analytics is bound");
  return *_analyticsControl;
}

const std::string& ProgressController::LevelPath(int stageIndex, int level) const {
  if (stageIndex < 0 || stageIndex >= int(_levelsStorage.size()))
    throw std::out_of_range(
        engine::Format("Level progression: there is no stage at position {0} ({1} stages in the build)",
                       stageIndex, _levelsStorage.size()));
  const auto& [key, paths] = _levelsStorage[size_t(stageIndex)];
  if (level < 0 || level >= int(paths.size()))
    throw std::out_of_range(
        engine::Format("Level progression: stage {0} has {1} level scenes, level {2} was asked for", key,
                       paths.size(), level + 1));
  return paths[size_t(level)];
}

void ProgressController::OnCreate() {
  SettingsScriptable settings = LoadDevSettings();
  // The command line replaces the resource's settings as a whole and counts as enabled.
  if (_override) settings = {true, _override->stage, _override->level};
  _levelsStorage = DiscoverStages(engine::Engine::Get().scenes().buildList());
  if (_levelFile) {
    sceneNameToLoad = _levelFile->path;
    engine::Debug::Log("Level progression: playing the level file " + sceneNameToLoad);
    return;
  }
  if (settings.enable) {
    // Stage 3 becomes index 2. The cycle rule is not applied here, so a stage beyond the build's
    // last one throws instead of wrapping.
    currentStage = settings.stage - 1;
    sceneNameToLoad = LevelPath(settings.stage - 1, settings.level - 1);
  } else {
    currentStage = _gameDataControl->GetPlayerPrefsData().currentStage;
    // Only the lookup wraps; currentStage keeps the saved number, so progress goes on counting
    // past the last stage.
    sceneNameToLoad = LevelPath(StageIndexRule(currentStage, int(_levelsStorage.size())), 0);
  }
  engine::Debug::Log(engine::Format("Level progression: {0} stages; start at stage index {1}{2}: {3}",
                                    _levelsStorage.size(), currentStage,
                                    settings.enable ? " (developer start)" : "", sceneNameToLoad));
}

void ProgressController::AdvanceLevel() {
  if (_levelFile) return;  // the level file is played again
  const int level = currentLevel;
  // Levels 0 and 1 give 1 < 0 and 2 < 1, both false; level 2 gives 0 < 2, so the next stage
  // starts.
  if ((level + 1) % 3 < level) {
    currentStage = PlayerPrefsData::NextStage(currentStage);
    currentLevel = 0;
  } else {
    currentLevel = level + 1;
  }
  PlayerPrefsData& data = _gameDataControl->GetPlayerPrefsData();
  // A developer start (--stage) may play below the stage reached: the record keeps the higher one.
  data.currentStage = std::max(data.currentStage, currentStage);
  // A failed save is reported and play goes on; the next change saves the whole record again.
  TrySave(data);
  // The flag is still 0 only the first time, so this second save is not repeated on later passes
  // through the first stage.
  if (currentStage == 0 && currentLevel >= 2 && data.tutorialPassed == 0) {
    data.tutorialPassed = 1;
    TrySave(data);
  }
  sceneNameToLoad = LevelPath(StageIndexRule(currentStage, int(_levelsStorage.size())), currentLevel);
  Analytics().level_start(currentStage, currentLevel);
}

void ProgressController::ResetStage() {
  if (_levelFile) return;
  currentLevel = 0;
  sceneNameToLoad = LevelPath(StageIndexRule(currentStage, int(_levelsStorage.size())), 0);
}

}  // namespace game
