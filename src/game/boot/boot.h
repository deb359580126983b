#pragma once
// Boot: what the executable does between parsing the command line and running the frame loop:
// registers the game's component types, reads the build list, creates the application-wide
// services and opens the first scene of the build (the main menu).
#include <string>

#include "game/options/game_options.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// Every subsystem's component types, one registration function per subsystem.
void RegisterGameComponents(engine::Engine& engine);
// The application scope (MasterMonoInstaller) on a "ProjectContext" object of the persistent scene.
void InstallApplicationScope(engine::Engine& engine);
// Opens `scene` (a path under the assets folder) instead of the build list's first when it is not
// empty. Throws std::runtime_error (with the file and the problem) when the first scene cannot be
// opened, or std::invalid_argument for a --stage / --level below 1 or beyond the game's.
void Boot(engine::Engine& engine, const GameOptions& options, const std::string& scene = {});

}  // namespace game
