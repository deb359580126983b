#pragma once
// The input's component types that scene and template files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterInputComponents(engine::ComponentRegistry& registry);
}
