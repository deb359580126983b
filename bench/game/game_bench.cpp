// One steady headless frame of the first level, as `soccer --headless --autostart` runs it: the
// main menu's play pressed, the loading, combat, level and interface scenes loaded, the intro over.
// Reports the time per frame and the heap allocations per steady frame (the target is none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/boot/boot.h"
#include "platform/app/platform_modules.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/di/injection.h"
#include "platform/services/local_services.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct FirstLevel {
  std::filesystem::path data;
  std::unique_ptr<engine::Engine> engine;

  FirstLevel() {
    data = std::filesystem::temp_directory_path() / ("soccer-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::Screen::Set(1280, 720);
    engine::Engine::Options options;
    options.seed = 7;
    engine = std::make_unique<engine::Engine>(options);
    engine::di::InstallInjection(*engine);
    engine::Application::SetDataPath(engine->assetsRoot().string());
    engine::RegisterPlatformModules(*engine);
    engine::InstallLocalServices(*engine, {}, true);
    game::GameOptions start;
    start.autostart = true;
    game::Boot(*engine, start);
    engine->RunFrames(600, kFrame);  // menu, loading, intro and the first seconds of play
  }
  ~FirstLevel() {
    engine.reset();
    std::filesystem::remove_all(data);
  }
};

void BM_FirstLevelFrame(benchmark::State& state) {
  const long long atStart = bench::AllocationCount();
  FirstLevel level;
  level.engine->RunFrames(60, kFrame);  // growth of buffers that the first frames of play cause
  const long long before = bench::AllocationCount();
  for (auto _ : state) level.engine->Step(kFrame);
  state.counters["allocs_per_frame"] = double(bench::AllocationCount() - before) / double(state.iterations());
  state.counters["allocs_setup"] = double(before - atStart);  // non-zero: the counter is live
  state.counters["scenes"] = level.engine->scenes().sceneCount();
}
BENCHMARK(BM_FirstLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
