// One tick of a three-level state tree (intention, behaviour, action) in which nothing switches,
// against a hand-written switch machine of the same shape doing the same work per level. Prints
// the ratio of the two and the heap allocations per tick of the tree (support/alloc_counter.h).
//
// Both sides do the same work at each level: a behaviour checks its condition for leaving, the
// action does its frame's work and checks its own; the work itself is one out-of-line function
// that both call, so the difference is the machinery: the tree's virtual steps and its checks
// that the current states are still alive, against nested switches over enumerations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "game/actors/actor_behaviour.h"
#include "game/actors/actor_intention.h"
#include "game/actors/actor_state_registry.h"
#include "game/actors/intentional_state_machine.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/di/injection.h"
#include "platform/di/installer.h"
#include "support/alloc_counter.h"

namespace {

using game::ActorAction;
using game::ActorBehaviour;

// The work of one state's frame: reads and updates a little state, as a real state reads its
// character and its sensors. Out of line and opaque to the optimiser on both sides.
[[gnu::noinline]] bool StateWork(int& counter) {
  ++counter;
  benchmark::DoNotOptimize(counter);
  return counter < 0;  // never: nothing switches
}

int actionWork = 0;
int behaviourWork = 0;

class BenchJog : public ActorAction {
 public:
  using Factory = game::StateFactory<BenchJog>;
  Result Tick() override;
};
class BenchIdle : public ActorAction {
 public:
  using Factory = game::StateFactory<BenchIdle>;
  Result Tick() override {
    if (StateWork(actionWork)) return game::ChangeTo<ActorAction>(game::TypeOf<BenchJog>(), "never");
    return std::nullopt;
  }
};
BenchJog::Result BenchJog::Tick() {
  if (StateWork(actionWork)) return game::ChangeTo<ActorAction>(game::TypeOf<BenchIdle>(), "never");
  return std::nullopt;
}

class BenchStrike : public ActorBehaviour {
 public:
  using Factory = game::StateFactory<BenchStrike>;
};
class BenchAttack : public ActorBehaviour {
 public:
  using Factory = game::StateFactory<BenchAttack>;
  Result OnStart() override {
    CreateActionStateMachine<BenchIdle, BenchJog>();
    return std::nullopt;
  }
  Result Tick() override {
    ActorBehaviour::Tick();
    if (StateWork(behaviourWork)) return game::ChangeTo<ActorBehaviour>(game::TypeOf<BenchStrike>(), "never");
    return std::nullopt;
  }
};

class BenchIntention : public game::ActorIntention {
 public:
  using Factory = game::StateFactory<BenchIntention>;
  Result OnStart() override {
    AddBehaviours<BenchAttack, BenchStrike>();
    return std::nullopt;
  }
};

// The tree as an actor builds it, through the registry's factories in an actor scope.
struct Tree {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  game::IntentionalStateMachine* root = nullptr;

  Tree() {
    engine::di::InstallInjection(*engine);
    auto& registry = game::ActorStateRegistry::Get();
    registry.Add<BenchIdle>();
    registry.Add<BenchJog>();
    registry.Add<BenchAttack>();
    registry.Add<BenchStrike>();
    registry.AddIntention<BenchIntention>(game::IntentionRole::ScoreGoal);
    engine::GameObject* actor = engine::GameObject::Create("Actor");
    auto& scope = engine::di::GameObjectContext::Create(engine->rootContainer(), *actor, game::BindActions);
    root = scope.Resolve<game::IntentionalStateMachine::Factory>()->Create();
    auto* intention = scope.Resolve<game::IntentionFactory<game::IntentionRole::ScoreGoal>>();
    root->AddAction(intention->type(), intention->Create());
    root->Tick();  // the first tick starts the intention, its first behaviour and its first action
  }
};

// The same shape written by hand: one intention, two behaviours, two actions each, a function
// per state as a hand-written machine of separate states has.
class SwitchTree {
 public:
  enum class Intention { Score };
  enum class Behaviour { Attack, Strike };
  enum class Action { Idle, Jog };

  void Tick() {
    switch (_intention) {
      case Intention::Score:
        TickScore();
        break;
    }
  }

 private:
  [[gnu::noinline]] void TickScore() {
    switch (_behaviour) {
      case Behaviour::Attack:
        if (TickAttack()) _behaviour = Behaviour::Strike;
        break;
      case Behaviour::Strike:
        break;
    }
  }
  [[gnu::noinline]] bool TickAttack() {
    switch (_action) {
      case Action::Idle:
        if (StateWork(actionWork)) _action = Action::Jog;
        break;
      case Action::Jog:
        if (StateWork(actionWork)) _action = Action::Idle;
        break;
    }
    return StateWork(behaviourWork);
  }

  Intention _intention = Intention::Score;
  Behaviour _behaviour = Behaviour::Attack;
  Action _action = Action::Idle;
};

void BM_StateTreeTick(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) tree.root->Tick();
}
void BM_SwitchMachineTick(benchmark::State& state) {
  SwitchTree machine;
  for (auto _ : state) machine.Tick();
}
BENCHMARK(BM_StateTreeTick);
BENCHMARK(BM_SwitchMachineTick);

// Nanoseconds per tick over many ticks, for the ratio printed at the end.
template <class F>
double NanosecondsPerTick(F&& tick, int ticks) {
  for (int i = 0; i < ticks / 10; ++i) tick();  // warm
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < ticks; ++i) tick();
  std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / ticks;
}

void Report() {
  constexpr int kTicks = 20'000'000;
  Tree tree;
  SwitchTree machine;
  double treeNs = NanosecondsPerTick([&] { tree.root->Tick(); }, kTicks);
  double switchNs = NanosecondsPerTick([&] { machine.Tick(); }, kTicks);
  long long before = bench::AllocationCount();
  for (int i = 0; i < 100'000; ++i) tree.root->Tick();
  long long allocations = bench::AllocationCount() - before;
  std::printf("state tree tick %.2f ns, switch machine tick %.2f ns: ratio %.2f (target <= 3)\n", treeNs,
              switchNs, treeNs / switchNs);
  std::printf("heap allocations per tick of the state tree: %.4f (target 0)\n",
              double(allocations) / 100'000);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Report();
  return 0;
}
