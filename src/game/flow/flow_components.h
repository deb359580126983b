#pragma once
// The game flow's component types that scene and template files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterFlowComponents(engine::ComponentRegistry& registry);
}
