// One frame of a lightsaber trail swung in a circle: a section recorded, old ones dropped and the
// ribbon rebuilt into its mesh. Reports the time per frame and the heap allocations per steady
// frame (the target is none: the ribbon's buffers and sections are reused).
#include <cmath>

#include <benchmark/benchmark.h>

#include "game/effects/lightsaber_trail.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/di/injection.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_TrailFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::di::InstallInjection(engine);
  engine::GameObject* blade = engine::GameObject::Create("Blade");
  blade->AddComponent<engine::MeshRenderer>();
  auto* trail = blade->AddComponent<game::LightsaberTrail>();
  trail->time = trail->desiredTime = 0.5f;
  float now = 0.0f;
  auto frame = [&] {
    now += kFrame;
    blade->transform().SetPosition({2.0f * std::cos(now * 6.0f), 1.0f, 2.0f * std::sin(now * 6.0f)});
    trail->Iterate(now);
    trail->UpdateTrail(now, kFrame);
  };
  for (int i = 0; i < 120; ++i) frame();  // the trail reaches its full length
  const long long before = bench::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = double(bench::AllocationCount() - before) / double(state.iterations());
  state.counters["sections"] = double(trail->sections.size());
  state.counters["vertices"] = double(trail->mesh->vertices().size());
}

}  // namespace

BENCHMARK(BM_TrailFrame)->Unit(benchmark::kMicrosecond);
