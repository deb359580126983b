/*
 * Binds the lineup's public fields to the keys under which scene data supplies them.
 */
#include "game/sandbox/sandbox_components.h"

#include "game/sandbox/character_lineup.h"
#include "platform/core/component_registry.h"
#include "platform/core/prefab.h"

namespace game {

void RegisterSandboxComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharacterLineup>("CharacterLineup", [](engine::FieldReader& f, CharacterLineup& c) {
    // The quoted keys are part of the scene format: renaming one here means changing the scenes
    // that use it.
    f.Field("footballer", c.footballer);
    f.Field("defender", c.defender);
    f.Field("goalkeeper", c.goalkeeper);
    f.Field("spacing", c.spacing);
    f.Field("rowGap", c.rowGap);
    f.Field("facingYaw", c.facingYaw);
    f.Field("rows", c.rows);
  });
}

}  // namespace game
