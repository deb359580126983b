#pragma once
// The combat subsystem's component types that scene and template files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterCombatComponents(engine::ComponentRegistry& registry);
}
