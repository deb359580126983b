// One engine frame of a scene of 1,000 objects, each with one component that does a little work in
// its per-frame hook. Reports the time per frame and the heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/di/injection.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Drifter : public engine::Component {
 public:
  float phase = 0.0f;
  float speed = 1.0f;
  void OnUpdate() override {
    phase += speed * engine::Time::deltaTime();
    if (phase > 1.0f) phase -= 1.0f;
  }
};

void BM_EngineFrame(benchmark::State& state) {
  const int objects = int(state.range(0));
  const long long atSetup = bench::AllocationCount();
  engine::Engine engine;
  engine::di::InstallInjection(engine);
  for (int i = 0; i < objects; ++i) {
    auto* d = engine::GameObject::Create("drifter")->AddComponent<Drifter>();
    d->speed = 0.5f + float(i % 7) * 0.1f;
  }
  engine.RunFrames(30, kFrame);  // first-frame hooks and any warm-up growth happen here

  const long long before = bench::AllocationCount();
  for (auto _ : state) engine.Step(kFrame);
  const long long allocations = bench::AllocationCount() - before;
  // Set-up allocates (a non-zero figure shows the counter is live); frames must not.
  state.counters["allocs_setup"] = double(before - atSetup);
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
  state.counters["objects"] = objects;
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
