// The object pool's steady work: one copy taken from a pool and put back (MegaPool::Instantiate
// then MegaPool::Despawn), for pools holding few and many copies of the template. Reports the time
// per cycle, which should not grow with the pool, and the heap allocations per cycle (target 0).
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "game/pools/mega_pool.h"
#include "game/pools/pool_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/di/injection.h"
#include "support/alloc_counter.h"

namespace {

std::string WriteTemplate() {
  auto path = std::filesystem::temp_directory_path() / ("pool-bench-" + std::to_string(::getpid()) + ".json");
  std::ofstream(path) << R"({"object": {"name": "Spark", "children": [{"name": "Glow"}]}})";
  return path.string();
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
  engine::Engine engine;
  engine::di::InstallInjection(engine);
  const std::string file = WriteTemplate();
  auto spark = engine::Prefab::Load(file);
  engine::GameObject* poolObject = engine::GameObject::Create("Pool");
  poolObject->AddComponent<game::PoolManager>();
  const int copies = int(state.range(0));
  for (int i = 0; i < copies; ++i)
    game::MegaPool::PreSpawn(poolObject, spark, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  // Warm up: the sets reach their working size.
  for (int i = 0; i < 8; ++i)
    game::MegaPool::Despawn(game::MegaPool::Instantiate(poolObject, spark, {1, 0, 0}, glm::quat(1, 0, 0, 0)));

  const long long before = bench::AllocationCount();
  long long cycles = 0;
  for (auto _ : state) {
    engine::GameObject* copy =
        game::MegaPool::Instantiate(poolObject, spark, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    game::MegaPool::Despawn(copy);
    ++cycles;
  }
  state.counters["allocs_per_cycle"] = double(bench::AllocationCount() - before) / double(cycles);
  std::filesystem::remove(file);
}
BENCHMARK(BM_PoolSpawnDespawn)->Arg(16)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
