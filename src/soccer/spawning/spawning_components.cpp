/*
 * Registers the locators and pools with the component registry through one public function that
 * calls two local helpers. The locators and PoolManager need only a name, while GlobalPool and
 * PoolingHelper bring callbacks that read their fields.
 */
#include "soccer/spawning/spawning_components.h"

#include "platform/core/component_registry.h"
#include "soccer/spawning/area_locator.h"
#include "soccer/spawning/global_pool.h"
#include "soccer/spawning/point_locator.h"
#include "soccer/spawning/pool_manager.h"
#include "soccer/spawning/pooling_helper.h"
#include "soccer/spawning/sphere_locator.h"

namespace game {

namespace {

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
    // Without this key the list keeps what it already holds.
    if (!f.Has("poolObjects")) return;
    // Sized before the records are read, because the callback below writes by index: three records
    // need entries 0 to 2 to exist. assign also discards earlier entries.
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

}  // namespace

void RegisterSpawningComponents(engine::ComponentRegistry& registry) {
  RegisterLocators(registry);
  RegisterPools(registry);
}

}  // namespace game
