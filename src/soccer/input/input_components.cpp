/*
 * Registers the input manager and the aim drag by name, neither with a field reader.
 */
#include "soccer/input/input_components.h"

#include "platform/core/component_registry.h"
#include "soccer/input/input_manager.h"

namespace game {

void RegisterInputComponents(engine::ComponentRegistry& registry) {
  registry.Register<InputManager>("InputManager");
  registry.Register<UIAimDrag>("UIAimDrag");
}

}  // namespace game
