#pragma once
// What a scene must hold to be played as a level: its LevelIsland, a ball spawner, a footballer
// spawner and the goal's trigger. Used by the game before it plays a level file from outside the
// build list, and by the tools that check levels.
#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

// The parts a built (not started) scene lacks, each in a level maker's words ("no ball spawn (a
// SoccerBallMegaSpawnDirector)"); empty when the scene can be played as a level.
std::vector<std::string> MissingLevelParts(const engine::Scene& scene);

// A level file's path as given on the command line (relative to the working folder), made absolute
// so that it is not read as a path under the assets folder.
std::string LevelFilePath(const std::string& given);

// Reads and builds the scene file at `path` without starting it; throws std::invalid_argument with a
// message naming the file and what is wrong: not found, not valid JSON, a broken object, or the
// level parts it lacks.
void CheckLevelScene(engine::SceneManager& scenes, const std::string& path);

}  // namespace game
