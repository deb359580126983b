// One frame of the decorative flock of 250 agents: neighbour query, steering by a composite of
// alignment, steered cohesion and avoidance, movement and tint. Reports the time per frame and the
// heap allocations per steady frame. The neighbour queries alone are measured twice in the same
// run: through the flock's spatial grid and by a scan of all pairs.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "game/effects/flock.h"
#include "game/effects/flock_agent.h"
#include "game/effects/flock_behavior.h"
#include "game/effects/neighbour_grid.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/di/injection.h"
#include "platform/render/mesh_renderer.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 250;

std::shared_ptr<game::FlockBehavior> StandardBehaviour() {
  auto composite = std::make_shared<game::CompositeBehavior>();
  composite->behaviors = {std::make_shared<game::AlignmentBehaviour>(),
                          std::make_shared<game::SteeredCohesionBehavior>(),
                          std::make_shared<game::AvoidanceBehaviour>()};
  composite->weights = {1.0f, 4.0f, 2.0f};
  return composite;
}

// The flock as its first frame leaves it: agents on the starting disc, each with a tinted body.
game::Flock& MakeFlock() {
  engine::Random::InitState(7);
  auto* flock = engine::GameObject::Create("Flock")->AddComponent<game::Flock>();
  flock->startingCount = 0;
  flock->behavior = StandardBehaviour();
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject* a = engine::GameObject::Create("Agent", &flock->transform());
    float angle = engine::Random::Range(0.0f, 6.2831853f), r = std::sqrt(engine::Random::value());
    float disc = kAgents * game::Flock::AgentDensity;
    a->transform().SetPosition({r * std::cos(angle) * disc, r * std::sin(angle) * disc, 0.0f});
    auto* agent = a->AddComponent<game::FlockAgent>();
    agent->mesh = engine::GameObject::Create("Body", &a->transform());
    agent->mesh->AddComponent<engine::MeshRenderer>();
    flock->agents.push_back(agent);
  }
  flock->UpdateSquares();
  return *flock;
}

void BM_FlockFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::di::InstallInjection(engine);
  game::Flock& flock = MakeFlock();
  for (int i = 0; i < 30; ++i) flock.Step(kFrame);  // buffers and tint materials are made here
  const long long before = bench::AllocationCount();
  for (auto _ : state) flock.Step(kFrame);
  state.counters["allocs_per_frame"] = double(bench::AllocationCount() - before) / double(state.iterations());
  state.counters["agents"] = kAgents;
}

std::vector<glm::vec3> FlockPositions() {
  engine::Engine engine;
  engine::di::InstallInjection(engine);
  game::Flock& flock = MakeFlock();
  for (int i = 0; i < 120; ++i) flock.Step(kFrame);  // let the flock gather into clusters
  std::vector<glm::vec3> positions;
  for (game::FlockAgent* a : flock.agents) positions.push_back(a->transform().position());
  return positions;
}

void BM_NeighbourQueriesGrid(benchmark::State& state) {
  std::vector<glm::vec3> positions = FlockPositions();
  game::NeighbourGrid grid;
  std::vector<int> found;
  size_t total = 0;
  for (auto _ : state) {
    grid.Build(positions, 1.5f + 5.0f * kFrame);
    for (int i = 0; i < kAgents; ++i) {
      grid.Query(positions[size_t(i)], 1.5f, i, positions, found);
      total += found.size();
    }
  }
  benchmark::DoNotOptimize(total);
  state.counters["neighbours_per_agent"] = double(total) / double(state.iterations()) / kAgents;
}

void BM_NeighbourQueriesAllPairs(benchmark::State& state) {
  std::vector<glm::vec3> positions = FlockPositions();
  std::vector<int> found;
  size_t total = 0;
  for (auto _ : state) {
    for (int i = 0; i < kAgents; ++i) {
      found.clear();
      for (int j = 0; j < kAgents; ++j) {
        glm::vec3 d = positions[size_t(j)] - positions[size_t(i)];
        if (j != i && glm::dot(d, d) < 1.5f * 1.5f) found.push_back(j);
      }
      total += found.size();
    }
  }
  benchmark::DoNotOptimize(total);
  state.counters["neighbours_per_agent"] = double(total) / double(state.iterations()) / kAgents;
}

}  // namespace

BENCHMARK(BM_FlockFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeighbourQueriesGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeighbourQueriesAllPairs)->Unit(benchmark::kMicrosecond);
