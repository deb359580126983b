/*
 * Chooses the first scene: one named in the options wins, otherwise the front of the build list is
 * opened, and with neither no scene is loaded.
 */
#include "soccer/boot.h"

#include "platform/app/command_line.h"
#include "platform/core/engine.h"

namespace game {

void RegisterGameComponents(engine::Engine&) {}

void Boot(engine::Engine& engine, const engine::AppOptions& options) {
  RegisterGameComponents(engine);
  engine::SceneManager& scenes = engine.scenes();
  scenes.LoadBuildList(engine.AssetPath("build.json"));
  if (!options.scene.empty()) {
    scenes.LoadSceneNow(options.scene);
  } else if (!scenes.buildList().empty()) {
    scenes.LoadSceneNow(scenes.buildList().front());
  }
}

}  // namespace game
