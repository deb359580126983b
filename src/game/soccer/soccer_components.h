#pragma once
// The soccer play's component types that scene and template files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterSoccerComponents(engine::ComponentRegistry& registry);
}
