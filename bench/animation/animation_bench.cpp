// Animation frame cost: 12 characters of the humanoid rig (15 bones), each playing the footballer
// controller in its running state. Measures the animation system's pass (every Animator, then the
// aim solvers) and counts heap allocations over steady frames (support/alloc_counter.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "game/actors/humanoid_clips.h"
#include "game/actors/humanoid_rig.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/di/injection.h"
#include "support/alloc_counter.h"

namespace {

using engine::animation::AnimationSystem;

constexpr int kCharacters = 12;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::animation::AimIK*> solvers;

  explicit Scene(bool aiming) {
    engine = std::make_unique<engine::Engine>();
    engine::di::InstallInjection(*engine);
    game::RegisterHumanoidClips();  // the clips the footballer controller names
    const std::string controller =
        (engine::Engine::DefaultAssetsRoot() / "Animation/Footballer.controller.json").string();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({0.0f, 1.2f, 30.0f});
    for (int i = 0; i < kCharacters; ++i) {
      engine::GameObject* character = engine::GameObject::Create("Character");
      character->transform().SetPosition({float(i % 4) * 3.0f, 0.0f, float(i / 4) * 3.0f});
      game::BuildHumanoidRig(character->transform());
      auto* animator = character->AddComponent<engine::animation::Animator>();
      animator->SetController(controller);
      animator->SetBool("Run", true);
      animator->SetFloat("Velocity Z", 100.0f);
      animator->Play("Run", 0, float(i) / kCharacters);  // out of step, as the game starts them
      if (aiming) {
        auto* ik = character->AddComponent<engine::animation::AimIK>();
        ik->SetTarget(&target->transform());
        ik->positionWeight = 0.5f;
      }
    }
    engine->RunFrames(120, kFrame);  // into the running state, every buffer sized
  }
  // One animation pass with the time of a 60 Hz frame.
  void AnimationFrame() { AnimationSystem::Get().OnAfterUpdate(); }
};

void RunBench(benchmark::State& state, bool aiming) {
  Scene scene(aiming);
  for (auto _ : state) scene.AnimationFrame();
  state.counters["characters"] = kCharacters;
}

void BM_AnimationFrame12Characters(benchmark::State& state) {
  RunBench(state, false);
}
void BM_AnimationFrame12CharactersWithAim(benchmark::State& state) {
  RunBench(state, true);
}
BENCHMARK(BM_AnimationFrame12Characters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimationFrame12CharactersWithAim)->Unit(benchmark::kMicrosecond);

// Heap allocations per steady frame: the animation pass alone, and a whole engine frame.
void ReportAllocations(bool aiming) {
  Scene scene(aiming);
  constexpr int kFrames = 600;  // 10 s: many passes of every clip, footfall events included
  long long before = bench::AllocationCount();
  for (int i = 0; i < kFrames; ++i) scene.AnimationFrame();
  long long pass = bench::AllocationCount() - before;
  before = bench::AllocationCount();
  scene.engine->RunFrames(kFrames, kFrame);
  long long frames = bench::AllocationCount() - before;
  std::printf("%s: heap allocations per steady frame: animation pass %.3f, whole engine frame %.3f\n",
              aiming ? "12 characters with aim" : "12 characters", double(pass) / kFrames,
              double(frames) / kFrames);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ReportAllocations(false);
  ReportAllocations(true);
  return 0;
}
