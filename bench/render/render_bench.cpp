// The renderer's CPU cost: the demo scene with 2,000 extra primitives, headless. Reports the time of
// culling and batching one frame (BuildFrame) and of a whole headless frame (the engine's step, with
// the camera brain and the particles, plus BuildFrame), and the draw calls the frame would issue.
// Targets: under 1 ms of CPU per frame, under 50 draw calls, no heap allocation per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/di/injection.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kPrimitives = 2000;

// The scene both benchmarks measure. The constructor registers the component types before it loads
// the scene, then adds the primitives and steps the engine, so the world is complete before any
// timing starts.
struct DemoWorld {
  engine::Engine engine;
  DemoWorld() : engine(Options()) {
    engine::di::InstallInjection(engine);
    engine::Screen::Set(1280, 720);
    engine::RegisterCameraComponents(engine.registry());
    engine::RegisterRenderComponents(engine.registry());
    engine.scenes().LoadSceneNow("Scenes/Demo.scene");
    // 2,000 primitives over the pitch: four meshes, eight shared colours, some see-through.
    const engine::PrimitiveType types[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere,
                                           engine::PrimitiveType::Capsule, engine::PrimitiveType::Cylinder};
    std::vector<std::shared_ptr<engine::Material>> materials;
    // Red climbs and green falls with i: material 0 is (0.2, 0.9, 0.5) and opaque, material 7 is
    // (0.9, 0.2, 0.5) with alpha 0.5.
    for (int i = 0; i < 8; ++i)
      materials.push_back(std::make_shared<engine::Material>(
          glm::vec4(0.2f + 0.1f * float(i), 0.9f - 0.1f * float(i), 0.5f, i == 7 ? 0.5f : 1.0f)));
    for (int i = 0; i < kPrimitives; ++i) {
      engine::GameObject* o = engine::GameObject::Create("Primitive " + std::to_string(i));
      o->transform().SetPosition(
          {engine::Random::Range(-30.0f, 30.0f), 0.5f, engine::Random::Range(-50.0f, 50.0f)});
      o->transform().SetEulerAngles({0, engine::Random::Range(0.0f, 360.0f), 0});
      auto* r = o->AddComponent<engine::MeshRenderer>();
      // The mesh changes with each primitive and the material with every fourth, so the pair
      // repeats after 32: primitives 0 to 3 take the four meshes in material 0, 4 to 7 in material
      // 1, and 32 is a box in material 0 again. Each pair covers 62 or 63 primitives, and 248 of
      // the 2,000 are see-through.
      r->mesh = engine::Primitives::Shared(types[i % 4]);
      r->size = glm::vec3(engine::Random::Range(0.3f, 1.0f));
      r->SetSharedMaterial(materials[size_t(i / 4) % materials.size()]);
    }
    engine.RunFrames(60, 1.0f / 60.0f);  // the brain settles behind the ball
  }
  static engine::Engine::Options Options() {
    engine::Engine::Options o;
    o.assetsRoot = SOCCER_ASSETS;
    o.seed = 7;
    return o;
  }
  engine::RenderSystem& renderer() { return engine::RenderSystem::Get(); }
};

// Built on the first call and kept for the rest of the process, so set-up is paid once. The
// benchmarks share its state: frames stepped by one are still in effect when the other begins.
DemoWorld& World() {
  static DemoWorld world;
  return world;
}

// Copies the counts of the last plan the caller built, so the counters are a snapshot and not an
// average.
void Report(benchmark::State& state, const engine::FramePlan& plan) {
  state.counters["draw_calls"] = plan.DrawCalls();
  state.counters["visible"] = plan.visibleRenderers;
  state.counters["culled"] = plan.culledRenderers;
  state.counters["opaque_batches"] = double(plan.opaque.size());
  state.counters["transparent_batches"] = double(plan.transparent.size());
  state.counters["shadow_batches"] = double(plan.shadowCasters.size());
  state.counters["particles"] = plan.particles;
}

void BM_CullAndBatch2000(benchmark::State& state) {
  DemoWorld& w = World();
  engine::Camera* camera = engine::Camera::main();
  // Building one frame before the count starts keeps first-call allocations out of the figure.
  const engine::FramePlan* plan = &w.renderer().BuildFrame(*camera, 1280, 720);
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    plan = &w.renderer().BuildFrame(*camera, 1280, 720);
    benchmark::DoNotOptimize(plan->instances.data());
  }
  // An average: 5 allocations over 1,000 iterations show as 0.005, so only an exact 0 means that
  // the loop allocated nothing.
  state.counters["allocs_per_call"] = double(bench::AllocationCount() - before) / double(state.iterations());
  Report(state, *plan);
}
BENCHMARK(BM_CullAndBatch2000)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame2000(benchmark::State& state) {
  DemoWorld& w = World();
  const engine::FramePlan* plan = nullptr;
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    w.engine.Step(1.0f / 60.0f);
    // Built after the step, so the plan sees the camera and the objects as that step left them.
    plan = &w.renderer().BuildFrame(*engine::Camera::main(), 1280, 720);
    benchmark::DoNotOptimize(plan->instances.data());
  }
  state.counters["allocs_per_frame"] = double(bench::AllocationCount() - before) / double(state.iterations());
  Report(state, *plan);
}
BENCHMARK(BM_HeadlessFrame2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
