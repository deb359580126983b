/*
 * Makes the spawning and pool components known to the component registry, each under the type name
 * a scene uses for it. Where a component has scene fields, a reader function given with the name
 * copies them into the new component. Layer masks, description lists and character lists have
 * shared readers, so the components that use them accept the same forms and report the same
 * errors. RegisterSpawningComponents is the one entry point, and the helpers behind it are private
 * to this unit.
 */
#include "game/spawning/spawning_components.h"

#include <string>
#include <vector>

#include "game/pools/global_pool.h"
#include "game/pools/pool_manager.h"
#include "game/pools/pooling_helper.h"
#include "game/spawning/area_locator.h"
#include "game/spawning/area_spawn_actor.h"
#include "game/spawning/at_once_mega_spawn_director.h"
#include "game/spawning/base_mega_spawn_node.h"
#include "game/spawning/character_mega_spawn_director.h"
#include "game/spawning/mega_spawn_actor.h"
#include "game/spawning/mega_spawn_director.h"
#include "game/spawning/node_plugs_in.h"
#include "game/spawning/over_time_mega_spawn_director.h"
#include "game/spawning/player_spawn_director.h"
#include "game/spawning/point_locator.h"
#include "game/spawning/soccer_ball_mega_spawn_director.h"
#include "game/spawning/spawn_actors_group.h"
#include "game/spawning/spawn_all_at_once_director.h"
#include "game/spawning/spawn_group_starter.h"
#include "game/spawning/spawn_over_time_director.h"
#include "game/spawning/sphere_locator.h"
#include "platform/core/component_registry.h"
#include "platform/core/layers.h"

namespace game {

namespace {

// The locators are registered by name alone, with no reader, so no scene fields are copied into
// them here.
void RegisterLocators(engine::ComponentRegistry& registry) {
  registry.Register<PointLocator>("PointLocator");
  registry.Register<SphereLocator>("SphereLocator");
  registry.Register<AreaLocator>("AreaLocator");
}

void RegisterPools(engine::ComponentRegistry& registry) {
  registry.Register<PoolManager>("PoolManager");
  registry.Register<GlobalPool>(
      "GlobalPool", [](engine::FieldReader& f, GlobalPool& c) { f.Field("poolManager", c.poolManager); });
  registry.Register<PoolingHelper>("PoolingHelper", [](engine::FieldReader& f, PoolingHelper& c) {
    f.Field("poolManagerObject", c.poolManagerObject);
    // Without the field the component keeps the list it was constructed with.
    if (!f.Has("poolObjects")) return;
    // The list gets its full size first, because the record callback writes each entry by its
    // index.
    c.poolObjects.assign(size_t(f.ArraySize("poolObjects")), {});
    f.RecordArray("poolObjects", [&](engine::FieldReader& e, int i) {
      PoolObject& entry = c.poolObjects[size_t(i)];
      e.Field("name", entry.name);
      e.Field("prefab", entry.prefab);
      e.Field("SpawnRate", entry.SpawnRate);
      e.Field("SpawnNumber", entry.SpawnNumber);
      e.Field("PrespawnNumber", entry.PrespawnNumber);
    });
  });
}

// A layer mask as a number, or as a list of layer names.
void ReadLayerMask(engine::FieldReader& f, std::string_view field, uint32_t& mask) {
  // An absent field leaves the mask at the component's own default.
  if (!f.Has(field)) return;
  // The number form is tried first, and the scene error raised for a value of another kind leads
  // to the list of names. A number is read as a signed int, so -1 becomes 0xFFFFFFFF and selects
  // all 32 layers.
  try {
    int value = 0;
    f.Field(field, value);
    mask = uint32_t(value);
  } catch (const engine::SceneError&) {
    std::vector<std::string> names;
    f.Field(field, names);
    // The names replace the default mask and do not add to it; an empty list therefore gives 0,
    // which selects no layer.
    mask = 0;
    for (const std::string& name : names) {
      const int layer = engine::Layers::NameToLayer(name);
      // Fail has to leave this function, because a shift by a negative layer is undefined.
      if (layer < 0) f.Fail(field, "unknown layer '" + name + "'");
      // Each name sets the bit of its layer index: indices 3 and 5 give 8 | 32 = 40. A name listed
      // twice changes nothing.
      mask |= 1u << layer;
    }
  }
}

// A list of description templates: [{"asset": "Templates/Characters/X.json"}, ...].
void ReadDescriptions(engine::FieldReader& f, std::string_view field,
                      std::vector<CharacterDescription>& out) {
  if (!f.Has(field)) return;
  // The templates are read into a local list first, then each is wrapped in a
  // CharacterDescription.
  std::vector<std::shared_ptr<const engine::Prefab>> templates;
  f.Field(field, templates);
  out.clear();
  for (size_t k = 0; k < templates.size(); ++k) {
    // An entry without a template is refused while the scene loads, with its index counted from 0,
    // so directors do not meet it later.
    if (!templates[k]) f.Fail(field, "entry " + std::to_string(k) + " names no description template");
    out.emplace_back(templates[k]);
  }
}

void RegisterSpawnActors(engine::ComponentRegistry& registry) {
  registry.Register<BaseMegaSpawnNode>("BaseMegaSpawnNode");
  registry.Register<INodePlugsIn>("INodePlugsIn");
  registry.Register<MegaSpawnActor>("MegaSpawnActor", [](engine::FieldReader& f, MegaSpawnActor& c) {
    f.Field("enable", c.enable);
    // The mask read here serves the synchronous Spawn; a director's request brings its own.
    ReadLayerMask(f, "avoidingLayers", c.avoidingLayers);
  });
  registry.Register<PlayerMegaSpawnDirector>("PlayerMegaSpawnDirector",
                                             [](engine::FieldReader& f, PlayerMegaSpawnDirector& c) {
                                               c._characterContainer.Read(f, "_characterContainer");
                                             });
  registry.Register<NPCMegaSpawnDirector>("NPCMegaSpawnDirector",
                                          [](engine::FieldReader& f, NPCMegaSpawnDirector& c) {
                                            c._characterContainer.Read(f, "_characterContainer");
                                          });
  registry.Register<AtOnceMegaSpawnDirector>(
      "AtOnceMegaSpawnDirector", [](engine::FieldReader& f, AtOnceMegaSpawnDirector& c) {
        ReadDescriptions(f, "_characterContainers", c._characterContainers);
      });
  registry.Register<OverTimeMegaSpawnDirector>(
      "OverTimeMegaSpawnDirector", [](engine::FieldReader& f, OverTimeMegaSpawnDirector& c) {
        // Uses the same field name and form as the at-once director, so a list can be moved from
        // one to the other unchanged.
        ReadDescriptions(f, "_characterContainers", c._characterContainers);
      });
  registry.Register<SoccerBallMegaSpawnDirector>(
      "SoccerBallMegaSpawnDirector",
      [](engine::FieldReader& f, SoccerBallMegaSpawnDirector& c) { f.Field("_soccerBall", c._soccerBall); });
  registry.Register<MegaSpawnDirector>("MegaSpawnDirector", [](engine::FieldReader& f, MegaSpawnDirector& c) {
    // The kind is read as text and then converted. An empty text keeps the default box, and an
    // unknown one fails with the list of accepted names. The counter n is not a scene field, so it
    // starts at 0.
    std::string kind;
    f.Field("primitiveType", kind);
    if (!kind.empty() && !engine::Primitives::FromName(kind, c.primitiveType))
      f.Fail("primitiveType",
             "unknown primitive '" + kind + "' (box, sphere, capsule, cylinder, plane, quad)");
    f.Field("N", c.N);
  });
}

// Character settings assets: [{"asset": "Data/Characters/X.json"}, ...].
void ReadCharacters(engine::FieldReader& f, std::vector<std::shared_ptr<const Character>>& out) {
  if (!f.Has("spawnCharacters")) return;
  // Every slot starts as null, so an entry that names no asset is still null after the read and is
  // caught below.
  out.assign(size_t(f.ArraySize("spawnCharacters")), nullptr);
  f.RecordArray("spawnCharacters", [&](engine::FieldReader& e, int i) {
    e.Asset("asset", out[size_t(i)]);
    // The failure is raised on the outer reader, so it names the whole field, and the index in the
    // text tells which entry is meant.
    if (!out[size_t(i)])
      f.Fail("spawnCharacters", "entry " + std::to_string(i) + " names no character asset");
  });
}

// Both wave directors take their characters through ReadCharacters, while the player director
// reads a single asset directly.
void RegisterSpawnChain(engine::ComponentRegistry& registry) {
  registry.Register<AreaSpawnActor>("AreaSpawnActor", [](engine::FieldReader& f, AreaSpawnActor& c) {
    f.Field("enable", c.enable);
    ReadLayerMask(f, "avoidingLayers", c.avoidingLayers);
  });
  registry.Register<SpawnAllAtOnceDirector>(
      "SpawnAllAtOnceDirector",
      [](engine::FieldReader& f, SpawnAllAtOnceDirector& c) { ReadCharacters(f, c.spawnCharacters); });
  registry.Register<SpawnOverTimeDirector>(
      "SpawnOverTimeDirector",
      [](engine::FieldReader& f, SpawnOverTimeDirector& c) { ReadCharacters(f, c.spawnCharacters); });
  registry.Register<PlayerSpawnDirector>(
      "PlayerSpawnDirector",
      [](engine::FieldReader& f, PlayerSpawnDirector& c) { f.Asset("playerCharacter", c.playerCharacter); });
  registry.Register<SpawnGroupStarter>("SpawnGroupStarter", [](engine::FieldReader& f, SpawnGroupStarter& c) {
    f.Field("group", c.group);
    f.Field("delay", c.delay);
  });
  registry.Register<SpawnActorsGroup>("SpawnActorsGroup", [](engine::FieldReader& f, SpawnActorsGroup& c) {
    // Only the objects are read here; the group looks up the actor node on each of them in its
    // OnCreate, so these references must be filled in before that runs.
    f.Field("spawnActorsObjects", c.spawnActorsObjects);
  });
}

}  // namespace

// A new spawning component has to be added to one of these four helpers before a scene can name
// it; each helper fills the same registry.
void RegisterSpawningComponents(engine::ComponentRegistry& registry) {
  RegisterLocators(registry);
  RegisterPools(registry);
  RegisterSpawnActors(registry);
  RegisterSpawnChain(registry);
}

}  // namespace game
