#pragma once
namespace engine {
class ComponentRegistry;
}

namespace game {

// The decorative effects that scene files may name.
void RegisterEffectsComponents(engine::ComponentRegistry& registry);

}  // namespace game
