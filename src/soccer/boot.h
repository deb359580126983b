#pragma once
// Boot: what the executable does between parsing the command line and running the frame loop:
// registers the game's component types, reads the build list and opens the first scene.
namespace engine {
class Engine;
struct AppOptions;
}  // namespace engine

namespace game {

void RegisterGameComponents(engine::Engine& engine);
// Throws std::runtime_error (with the file and the problem) when the first scene cannot be opened.
void Boot(engine::Engine& engine, const engine::AppOptions& options);

}  // namespace game
