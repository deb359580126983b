// Twelve characters for one headless frame: four rows of a footballer, a defender and a
// goalkeeper built from the real templates (bodies, actors ticking their state trees, animation,
// ragdoll muscles following the bones, physics), half of them idling and half running on the
// spot. Reports the time of a whole engine frame and the heap allocations per steady frame (the
// target is none), counted by support/alloc_counter.h.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <map>
#include <memory>

#include "game/boot/boot.h"
#include "game/sandbox/character_lineup.h"
#include "platform/app/platform_modules.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/di/injection.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Lineup {
  std::unique_ptr<engine::Engine> engine;

  explicit Lineup(int rows = 4) {
    engine::Engine::Options options;
    options.seed = 1;
    engine = std::make_unique<engine::Engine>(options);
    engine::di::InstallInjection(*engine);
    engine::Application::SetTargetFrameRate(-1);
    engine::RegisterPlatformModules(*engine);
    game::RegisterGameComponents(*engine);
    engine->scenes().LoadSceneNow("Scenes/Sandbox/Characters.scene");
    engine::GameObject::FindObjectOfType<game::CharacterLineup>(true)->rows = rows;
    engine->RunFrames(180, kFrame);  // created, settled on the ground, every buffer sized
  }
  int characters() const {
    return int(engine::GameObject::FindObjectOfType<game::CharacterLineup>(true)->created.size());
  }
};

void BM_TwelveCharactersFrame(benchmark::State& state) {
  Lineup lineup;
  for (auto _ : state) lineup.engine->Step(kFrame);
  state.counters["characters"] = lineup.characters();
}
BENCHMARK(BM_TwelveCharactersFrame)->Unit(benchmark::kMicrosecond);

// The same frame with 6, 12, 24 and 48 characters: a frame that scales linearly costs 4x the
// twelve's at 48. The summary prints each count's cost over the twelve's.
std::map<int, double> g_frameByCharacters;

// The thread's CPU seconds: on a machine shared with other work, wall time mostly measures waiting.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_CharactersFrame(benchmark::State& state) {
  Lineup lineup(int(state.range(0)));
  const double start = CpuSeconds();
  long long frames = 0;
  for (auto _ : state) {
    lineup.engine->Step(kFrame);
    ++frames;
  }
  const double seconds = CpuSeconds() - start;
  g_frameByCharacters[lineup.characters()] = seconds / double(frames);
  state.counters["characters"] = lineup.characters();
}
BENCHMARK(BM_CharactersFrame)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

void ReportScaling() {
  const auto twelve = g_frameByCharacters.find(12);
  if (twelve == g_frameByCharacters.end()) return;
  for (const auto& [characters, seconds] : g_frameByCharacters)
    std::printf("%d characters: %.0f us of CPU a frame, %.2fx the cost of 12\n", characters, seconds * 1e6,
                seconds / twelve->second);
}

void ReportAllocations() {
  Lineup lineup;
  constexpr int kFrames = 600;
  const long long before = bench::AllocationCount();
  lineup.engine->RunFrames(kFrames, kFrame);
  const long long count = bench::AllocationCount() - before;
  std::printf("%d characters: %.2f heap allocations per steady frame (%lld over %d frames; target 0)\n",
              lineup.characters(), double(count) / kFrames, count, kFrames);
}

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::EnableStdout(false);
  ReportAllocations();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ReportScaling();
  return 0;
}
