/*
 * Makes the actor components known to the registry by name. The two locator types also bring a
 * reader that copies their serialized fields into the new component.
 */
#include "soccer/actors/actors_components.h"

#include "platform/core/component_registry.h"
#include "soccer/actors/character_container.h"
#include "soccer/actors/players_manager.h"
#include "soccer/actors/service_locators.h"

namespace game {

void RegisterActorsComponents(engine::ComponentRegistry& registry) {
  registry.Register<PlayersManager>("PlayersManager");
  registry.Register<CharacterContainer>("CharacterContainer");
  registry.Register<SimpleLocator>("SimpleLocator", [](engine::FieldReader& f, SimpleLocator& c) {
    f.Field("showName", c.showName);
    f.Field("showLocator", c.showLocator);
    f.Field("locatorColor", c.locatorColor);
  });
  registry.Register<ServiceLocatorModel>(
      "ServiceLocatorModel", [](engine::FieldReader& f, ServiceLocatorModel& c) {
        // Without the field the component keeps the list it already has.
        if (!f.Has("serviceLocators")) return;
        // Sized before the records are read, because the callback writes to element i in place; an
        // array of three gives three fresh entries, at 0 to 2.
        c.serviceLocators.assign(size_t(f.ArraySize("serviceLocators")), {});
        f.RecordArray("serviceLocators", [&](engine::FieldReader& e, int i) {
          e.Field("name", c.serviceLocators[size_t(i)].name);
          e.Field("locatorTransform", c.serviceLocators[size_t(i)].locatorTransform);
        });
      });
}

}  // namespace game
