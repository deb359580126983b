/*
 * Gives the component registry one string key per actor component type and, for types with
 * loadable data, a callback that copies named fields from a FieldReader into a component.
 * RegisterActorsComponents is the way in from outside; it runs three file-local helpers, which
 * share nothing but the registry passed to them. A type registered without a callback gets no
 * field values from here. Type keys and field names are plain strings, so renaming a C++ member
 * leaves the data format alone, while editing a string changes it.
 */
#include "game/actors/actors_components.h"

#include "game/actors/animation_event_handler.h"
#include "game/actors/body_part.h"
#include "game/actors/character_container.h"
#include "game/actors/game_skin_mesh.h"
#include "game/actors/kit_colours.h"
#include "game/actors/players_manager.h"
#include "game/actors/service_locators.h"
#include "game/actors/view_control.h"
#include "platform/core/component_registry.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {

void RegisterCharacters(engine::ComponentRegistry& registry) {
  registry.Register<PlayersManager>("PlayersManager");
  registry.Register<CharacterContainer>("CharacterContainer",
                                        [](engine::FieldReader& f, CharacterContainer& c) {
                                          f.Field("Name", c.Name);
                                          f.Field("Rigidbody", c.Rigidbody);
                                          f.Field("CollisionModel", c.CollisionModel);
                                          f.Field("Mesh", c.Mesh);
                                          f.Field("skin", c.skin);
                                          f.Field("Animator", c.Animator);
                                          f.Field("AnimationEventHandler", c.AnimationEventHandler);
                                          f.Field("AttributeModel", c.AttributeModel);
                                          f.Field("PlayerActor", c.PlayerActor);
                                          f.Field("ServiceLocatorsModel", c.ServiceLocatorsModel);
                                          f.Field("NpcType", c.NpcType);
                                        });
  registry.Register<GameSkinMesh>("GameSkinMesh",
                                  [](engine::FieldReader& f, GameSkinMesh& c) { f.Field("id", c.id); });
  registry.Register<AnimationEventHandler>("AnimationEventHandler");
}

void RegisterCharacterModels(engine::ComponentRegistry& registry) {
  registry.Register<ViewModel>("ViewModel");
  registry.Register<KitColours>("KitColours", [](engine::FieldReader& f, KitColours& c) {
    // Only the first entry spells out std::pair; the list's element type is deduced from it and
    // the other braces convert to that type. This works as long as all eight colours have the same
    // member type. The pairs hold addresses inside c, so the loop writes straight into the
    // component.
    for (auto [name, field] : {std::pair{"shirt", &c.shirt},
                               {"shorts", &c.shorts},
                               {"socks", &c.socks},
                               {"boots", &c.boots},
                               {"skin", &c.skin},
                               {"hair", &c.hair},
                               {"gloves", &c.gloves},
                               {"eyes", &c.eyes}})
      f.Field(name, *field);
  });
  registry.Register<BodyPart>("BodyPart", [](engine::FieldReader& f, BodyPart& c) {
    f.Field("shape", c.shape);
    f.Field("radius", c.radius);
    f.Field("length", c.length);
    f.Field("size", c.size);
    f.Field("role", c.role);
    f.Field("castShadows", c.castShadows);
  });
  registry.Register<HUDModel>("HUDModel");
}

void RegisterAnchors(engine::ComponentRegistry& registry) {
  registry.Register<SimpleLocator>("SimpleLocator", [](engine::FieldReader& f, SimpleLocator& c) {
    f.Field("showName", c.showName);
    f.Field("showLocator", c.showLocator);
    f.Field("locatorColor", c.locatorColor);
  });
  registry.Register<ServiceLocatorModel>(
      "ServiceLocatorModel", [](engine::FieldReader& f, ServiceLocatorModel& c) {
        // A record without the list leaves serviceLocators as it was, instead of replacing it with
        // an empty one.
        if (!f.Has("serviceLocators")) return;
        // Sizing comes first because the callback below writes by index and never appends. assign
        // also drops former entries, so loading twice does not add up.
        c.serviceLocators.assign(size_t(f.ArraySize("serviceLocators")), {});
        f.RecordArray("serviceLocators", [&](engine::FieldReader& e, int i) {
          e.Field("name", c.serviceLocators[size_t(i)].name);
          e.Field("locatorTransform", c.serviceLocators[size_t(i)].locatorTransform);
        });
      });
}

}  // namespace

void RegisterActorsComponents(engine::ComponentRegistry& registry) {
  RegisterCharacters(registry);
  RegisterCharacterModels(registry);
  RegisterAnchors(registry);
}

}  // namespace game
