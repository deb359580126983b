#pragma once
// Registers the weapon framework's components with the scene loader.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterWeaponsComponents(engine::ComponentRegistry& registry);

}  // namespace game
