// One engine frame with 1,000 running float tweens (endless loops, so they never run out), in an
// otherwise empty scene. Reports the time per frame and the heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/di/injection.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_TweenFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  const bool yoyoRealTime = state.range(1) != 0;
  const long long atSetup = bench::AllocationCount();
  engine::Engine engine;
  engine::di::InstallInjection(engine);
  std::vector<float> values(size_t(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    float* v = &values[size_t(i)];
    auto t = engine::Tweens::FromTo(0.0f, 1.0f, 0.5f + float(i % 10) * 0.1f, [v](float x) { *v = x; });
    if (yoyoRealTime)
      t->SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetRealTime();
    else
      t->SetLoops(-1).SetEase(engine::Ease::OutQuad);
  }
  engine.RunFrames(30, kFrame);

  const long long before = bench::AllocationCount();
  for (auto _ : state) engine.Step(kFrame);
  const long long allocations = bench::AllocationCount() - before;
  benchmark::DoNotOptimize(values.data());
  // Set-up allocates (a non-zero figure shows the counter is live); frames must not.
  state.counters["allocs_setup"] = double(before - atSetup);
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
  state.counters["tweens"] = double(engine::TweenSystem::Get().runningCount());
}

}  // namespace

// Arguments: number of tweens, then 0 = restart loops with out-quad, 1 = real-time yoyo in-out-sine.
BENCHMARK(BM_TweenFrame)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
