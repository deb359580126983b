/*
 * Links the type names and field names used in scene and template files to the flow's component
 * classes. A type with settings comes with a function that reads its named fields into members; a
 * type without one is registered by name alone. The strings are part of the data format, so
 * renaming one means changing the files that use it.
 */
#include "game/flow/flow_components.h"

#include "game/flow/combat_controller.h"
#include "game/flow/combat_mono_installer.h"
#include "game/flow/composition_root.h"
#include "game/flow/level_island.h"
#include "game/flow/loading_screen_ui.h"
#include "game/flow/time_control.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/component_registry.h"
#include "platform/di/installer.h"

namespace game {

void RegisterFlowComponents(engine::ComponentRegistry& registry) {
  registry.Register<engine::di::SceneContext>(
      "SceneContext",
      [](engine::FieldReader& f, engine::di::SceneContext& c) { f.Field("parentScene", c.parentScene); });
  registry.Register<CombatMonoInstaller>("CombatMonoInstaller");
  registry.Register<LoadingScreenUI>(
      "LoadingScreenUI", [](engine::FieldReader& f, LoadingScreenUI& c) { f.Field("screen", c.screen); });
  registry.Register<CombatController>("CombatController");
  registry.Register<TimeControl>("TimeControl");
  // Only the scene's own references are read. levelIsland and loadedLevelName are filled by
  // LoadLevelRoutine while the game runs.
  registry.Register<CompositionRoot>("CompositionRoot", [](engine::FieldReader& f, CompositionRoot& c) {
    f.Field("HUDComposition", c.HUDComposition);
    f.Field("HUDCanvasComposition", c.HUDCanvasComposition);
    f.Field("_virtualCamera", c._virtualCamera);
  });
  registry.Register<LevelExit>("LevelExit", [](engine::FieldReader& f, LevelExit& c) {
    f.Field("door", c.door);
    f.Field("exit", c.exit);
  });
  // levelExit must be set in the data: LoadLevelRoutine throws after starting the intro when it is
  // empty.
  registry.Register<LevelIsland>("LevelIsland", [](engine::FieldReader& f, LevelIsland& c) {
    f.Field("enemySpawnActorsGroup", c.enemySpawnActorsGroup);
    f.Field("playerSpawnActor", c.playerSpawnActor);
    f.Field("levelExit", c.levelExit);
    f.Field("netGoalCollider", c.netGoalCollider);
  });
}

}  // namespace game
