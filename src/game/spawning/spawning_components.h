#pragma once
// The spawning and pooling component types that scene and template files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterSpawningComponents(engine::ComponentRegistry& registry);
}
