/*
 * Decides whether a scene file can be played as a level by building it, searching its object trees
 * for the required components and reporting all the gaps in one exception.
 */
#include "game/flow/level_scene_check.h"

#include <filesystem>
#include <stdexcept>

#include "game/flow/level_island.h"
#include "game/soccer/net_goal_collider.h"
#include "game/spawning/character_mega_spawn_director.h"
#include "game/spawning/soccer_ball_mega_spawn_director.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace game {

namespace {

// Searches root by root and stops at the first match, so duplicates go unnoticed.
template <class T>
bool SceneHas(const engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects())
    if (root->GetComponentInChildren<T>(true)) return true;
  return false;
}

}  // namespace

std::vector<std::string> MissingLevelParts(const engine::Scene& scene) {
  std::vector<std::string> missing;
  if (!SceneHas<LevelIsland>(scene)) missing.emplace_back("no level anchors (a LevelIsland)");
  if (!SceneHas<SoccerBallMegaSpawnDirector>(scene))
    missing.emplace_back("no ball spawn (a SoccerBallMegaSpawnDirector)");
  if (!SceneHas<PlayerMegaSpawnDirector>(scene))
    missing.emplace_back("no footballer (a PlayerMegaSpawnDirector)");
  if (!SceneHas<NetGoalCollider>(scene)) missing.emplace_back("no goal (a NetGoalCollider)");
  return missing;
}

std::string LevelFilePath(const std::string& given) {
  std::error_code ec;
  // The path is worked out as text after the working folder is added, so the file need not exist:
  // in /work, "a/../b.scene" gives "/work/b.scene". If the working folder cannot be read, the path
  // comes back as given.
  const std::filesystem::path path = std::filesystem::absolute(given, ec);
  return ec ? given : path.lexically_normal().string();
}

void CheckLevelScene(engine::SceneManager& scenes, const std::string& path) {
  std::vector<std::string> missing;
  // Turns every standard exception into invalid_argument, so callers have one type to catch for a
  // bad level.
  try {
    scenes.CheckScene(path, [&](const engine::Scene& scene) { missing = MissingLevelParts(scene); });
  } catch (const std::exception& e) {
    // The scene loader's messages begin with the file's path.
    throw std::invalid_argument(std::string(e.what()));
  }
  if (missing.empty()) return;
  std::string text = path + ": not a level:";
  // Two gaps give "x.scene: not a level: no level anchors (a LevelIsland), no goal (a
  // NetGoalCollider)".
  for (size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : " ") + missing[i];
  throw std::invalid_argument(text);
}

}  // namespace game
