#pragma once
// The actor framework's component types that scene and template files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterActorsComponents(engine::ComponentRegistry& registry);
}
