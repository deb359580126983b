#include "soccer/soccer/soccer_components.h"

#include "platform/core/component_registry.h"
#include "soccer/soccer/power_bar.h"
#include "soccer/soccer/soccer_controller.h"

namespace game {

void RegisterSoccerComponents(engine::ComponentRegistry& registry) {
  registry.Register<SoccerController>("SoccerController");
  registry.Register<PowerBar>("PowerBar");
}

}  // namespace game
