/*
 * Brings an engine from empty to its first open scene. Component types are registered first, then
 * the build list is read and a stage, level or level file from the command line is checked and
 * bound in the root container as an override. The application bindings are installed after that,
 * so they find the overrides already in place. The autostart handler is subscribed just before the
 * scene opens and waits for the main menu. Options refused here throw before the application scope
 * is installed or a scene is opened.
 */
#include "game/boot/boot.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/actors/actors_components.h"
#include "game/actors/humanoid_clips.h"
#include "game/boot/master_mono_installer.h"
#include "game/camera/camera_components.h"
#include "game/combat/combat_components.h"
#include "game/combat/pickables_components.h"
#include "game/combat/weapons/weapons_components.h"
#include "game/effects/effects_components.h"
#include "game/effects/game_sounds.h"
#include "game/flow/flow_components.h"
#include "game/flow/flow_control.h"
#include "game/flow/level_scene_check.h"
#include "game/flow/press_play.h"
#include "game/flow/progress_controller.h"
#include "game/input/input_components.h"
#include "game/persistence/game_data_control.h"
#include "game/sandbox/sandbox_components.h"
#include "game/soccer/soccer_components.h"
#include "game/soccer/states/soccer_states.h"
#include "game/spawning/spawning_components.h"
#include "game/ui/analytics_control.h"
#include "game/ui/settings_switches.h"
#include "game/ui/ui_components.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/di/container.h"

namespace game {

void RegisterGameComponents(engine::Engine& engine) {
  engine::ComponentRegistry& registry = engine.registry();
  // The clips, the soccer states and the sounds are registered without the engine's registry. A
  // process that builds several engines, as the level validator does, runs these calls once for
  // each, so they must bear repetition.
  RegisterHumanoidClips();
  RegisterFlowComponents(registry);
  RegisterActorsComponents(registry);
  RegisterCombatComponents(registry);
  RegisterWeaponsComponents(registry);
  RegisterSandboxComponents(registry);
  RegisterSoccerComponents(registry);
  RegisterSoccerStates();
  RegisterSpawningComponents(registry);
  RegisterCameraComponents(registry);
  RegisterInputComponents(registry);
  RegisterUiComponents(registry);
  RegisterEffectsComponents(registry);
  RegisterPickableComponents(registry);
  AddGameSounds(engine::AudioSystem::Get());
}

void InstallApplicationScope(engine::Engine& engine) {
  engine::GameObject* context =
      engine::GameObject::CreateInScene("ProjectContext", engine.scenes().persistentScene());
  context->AddComponent<MasterMonoInstaller>()->InstallBindings(engine.rootContainer());
}

namespace {

// Presses play once, when the main menu has loaded (at boot or later).
void ArmAutostart(engine::Engine& engine) {
  // The handler holds its own subscription and ends it on the first main menu.
  auto armed = std::make_shared<engine::Subscription>();
  engine::SceneManager& scenes = engine.scenes();
  engine::di::Container& services = engine.rootContainer();
  *armed = scenes.sceneLoaded.Subscribe([armed, &services](engine::Scene& scene) {
    if (scene.name() != services.Resolve<FlowControl>()->mainMenuScene) return;
    // Reset before play is pressed, so a later return to the menu does not press it again. It also
    // breaks the ownership cycle of a handler that keeps its own subscription alive.
    armed->Reset();
    engine::Engine::Get().Guarded([&] {
      PressPlay(*services.Resolve<FlowControl>(), *services.Resolve<IGameDataControl>(),
                *services.Resolve<AnalyticsControl>());
    });
  });
}

}  // namespace

void Boot(engine::Engine& engine, const GameOptions& options, const std::string& scene) {
  RegisterGameComponents(engine);
  engine::SceneManager& scenes = engine.scenes();
  scenes.LoadBuildList(engine.AssetPath("build.json"));

  if (options.stage != -1 || options.level != -1) {
    DevStartOverride start;
    // -1 stands for "not given" and becomes 1: --level 2 alone starts stage 1, level 2, and
    // --stage 3 alone starts stage 3, level 1.
    start.stage = options.stage == -1 ? 1 : options.stage;
    start.level = options.level == -1 ? 1 : options.level;
    // Must come before the size_t casts below: a stage of 0 would pass the upper bound check and
    // then index far outside the list.
    if (start.stage < 1 || start.level < 1) throw std::invalid_argument("--stage and --level count from 1");
    const auto stages = ProgressController::DiscoverStages(scenes.buildList());
    if (size_t(start.stage) > stages.size())
      throw std::invalid_argument("--stage " + std::to_string(start.stage) + ": the game has " +
                                  std::to_string(stages.size()) + " stages");
    const auto& levels = stages[size_t(start.stage) - 1].second;
    // At most three levels of a stage can be chosen: with five scenes --level 4 is refused, with
    // two --level 3 is.
    if (size_t(start.level) > std::min<size_t>(levels.size(), 3))
      throw std::invalid_argument("--level " + std::to_string(start.level) + ": stage " +
                                  std::to_string(start.stage) + " has " +
                                  std::to_string(std::min<size_t>(levels.size(), 3)) + " levels");
    engine.rootContainer().BindOwned(std::make_unique<DevStartOverride>(start));
  }
  if (!options.levelFile.empty()) {
    if (options.stage != -1 || options.level != -1)
      throw std::invalid_argument("--level-file plays one level: it does not go with --stage or --level");
    const std::string path = LevelFilePath(options.levelFile);
    CheckLevelScene(scenes, path);
    engine.rootContainer().BindOwned(std::make_unique<LevelFileOverride>(LevelFileOverride{path}));
  }
  InstallApplicationScope(engine);
  // The saved graphics quality; a quality on the command line overrides it for the run.
  UIQualityButton::ApplySaved(
      engine.rootContainer().Resolve<IGameDataControl>()->GetPlayerPrefsData().quality);
  if (!options.levelFile.empty()) {
    // Loadable like the build's levels, but after the stages were discovered: it joins none.
    std::vector<std::string> list = scenes.buildList();
    // Added at the end, so a build list that has scenes keeps its own first one in front, where
    // the fallback below looks for it.
    list.push_back(engine.rootContainer().Resolve<LevelFileOverride>()->path);
    scenes.SetBuildList(std::move(list));
  }
  // Has to subscribe before the scene loads below, or the main menu's own load would go unnoticed
  // and play would not be pressed.
  if (options.autostart || !options.levelFile.empty()) ArmAutostart(engine);

  if (!scene.empty()) {
    scenes.LoadSceneNow(scene);
  } else if (!scenes.buildList().empty()) {
    // With no scene named and an empty build list nothing is opened, and Boot still returns
    // normally.
    scenes.LoadSceneNow(scenes.buildList().front());
  }
}

}  // namespace game
