/*
 * Ties the component and field names that scene and template files use to the C++ types and
 * members they fill. Each reader lists what data may set; state a component works out while
 * running is left out of it. The quoted names are part of the file format, so changing one means
 * changing the data files too. A type registered without a reader has no fields to set.
 */
#include "game/combat/combat_components.h"

#include "game/actors/attributes_model.h"
#include "game/actors/collision_model.h"
#include "game/combat/abstract_bar.h"
#include "game/combat/door.h"
#include "game/combat/door_part.h"
#include "game/combat/health_bar_control.h"
#include "game/combat/health_bar_panel.h"
#include "game/combat/ragdoll_control.h"
#include "platform/core/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_transform.h"

namespace game {

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
  // A copy carries the numbers the original holds now, also those an instance's override set.
  registry
      .Register<AttributesModel>("AttributesModel",
                                 [](engine::FieldReader& f, AttributesModel& c) {
                                   f.Field("health", c.health);
                                   f.Field("maxHealth", c.maxHealth);
                                   f.Field("money", c.money);
                                   f.Field("speed", c.speed);
                                   f.Field("reflexes", c.reflexes);
                                 })
      .Copies(&AttributesModel::health, &AttributesModel::maxHealth, &AttributesModel::money,
              &AttributesModel::speed, &AttributesModel::reflexes);
  registry.Register<CollisionModel>(
      "CollisionModel", [](engine::FieldReader& f, CollisionModel& c) { f.Field("colliders", c.colliders); });
  registry.Register<RagdollModel>("RagdollModel");
  registry.Register<Door>("Door", [](engine::FieldReader& f, Door& c) {
    // The parts the door can still lose; _removedParts starts empty and is filled by hits.
    f.Field("_doorParts", c._doorParts);
    f.Field("health", c.health);
    f.Field("isKinematic", c.isKinematic);
  });
  registry.Register<DoorPart>("DoorPart");
  registry.Register<AbstractBar>("AbstractBar", [](engine::FieldReader& f, AbstractBar& c) {
    f.Field("maxUnits", c.maxUnits);
    f.Field("units", c.units);
    // May be left unset: OnCreate then takes the RectTransform on the component's own object.
    f.Field("bar", c.bar);
  });
  registry.Register<HealthBarControl>("HealthBarControl", [](engine::FieldReader& f, HealthBarControl& c) {
    f.Field("flashBar", c.flashBar);
    f.Field("healthBar", c.healthBar);
    // HealthBarPanel passes this to Init both as maximum and as current health, so it sets the
    // full bar seen at the start. _health is not read, because Init overwrites it.
    f.Field("_maxHealth", c._maxHealth);
    f.Field("setHealthAnimationTime", c.setHealthAnimationTime);
    f.Field("waitTime", c.waitTime);
    f.Field("setFlashAnimationTime", c.setFlashAnimationTime);
  });
  registry.Register<HealthBarPanel>("HealthBarPanel", [](engine::FieldReader& f, HealthBarPanel& c) {
    f.Field("healthBar", c.healthBar);
    f.Field("hiddenAtFullHealth", c.hiddenAtFullHealth);
  });
}

}  // namespace game
