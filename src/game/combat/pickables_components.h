#pragma once
namespace engine {
class ComponentRegistry;
}

namespace game {

// The pick-ups and small physical behaviours that scene files may name.
void RegisterPickableComponents(engine::ComponentRegistry& registry);

}  // namespace game
