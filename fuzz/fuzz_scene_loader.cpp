// Scene and template files, read and built with every component type of the engine and the game
// registered, and the built objects copied as live objects. A malformed file must fail with a
// SceneError (nothing else escapes, nothing crashes).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GameEngine();
  const std::string path = fuzz::WriteInput("input.scene", data, size).string();
  try {
    // Built into a scene that is never awake: the loader runs, no component hook does.
    engine::Scene scene("Fuzz", path, -1);
    auto file = engine::ParseSceneFile(path);
    try {
      engine::BuildSceneObjects(file, scene);
      // Copies land under a holder of the same sleeping scene, so no hook runs on them either.
      std::vector<engine::GameObject*> roots = scene.GetRootGameObjects();
      engine::GameObject* holder = engine::GameObject::CreateInScene("Copies", scene);
      for (engine::GameObject* root : roots) engine::GameObject::Instantiate(*root, &holder->transform());
    } catch (const engine::SceneError&) {
    }
    auto prefab = engine::Prefab::Load(path);
    bool active = true;
    engine::BuildPrefab(*prefab, scene, nullptr, active);
  } catch (const engine::SceneError&) {
  }
  return 0;
}
