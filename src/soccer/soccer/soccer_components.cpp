/*
 * Makes SoccerController and PowerBar known to the component registry under their text names; only
 * the second comes with a callback that reads fields.
 */
#include "soccer/soccer/soccer_components.h"

#include "platform/core/component_registry.h"
#include "platform/ui/slider.h"
#include "soccer/soccer/power_bar.h"
#include "soccer/soccer/soccer_controller.h"

namespace game {

void RegisterSoccerComponents(engine::ComponentRegistry& registry) {
  registry.Register<SoccerController>("SoccerController");
  registry.Register<PowerBar>("PowerBar", [](engine::FieldReader& f, PowerBar& c) {
    f.Field("slider", c.slider);
    f.Field("ui", c.ui);
  });
}

}  // namespace game
