// The three-level tree built through an actor scope's factories: intention, behaviours, actions.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/actor_behaviour.h"
#include "game/actors/actor_intention.h"
#include "game/actors/actor_state_registry.h"
#include "game/actors/intentional_state_machine.h"
#include "platform/core/game_object.h"
#include "platform/di/installer.h"
#include "support/engine_fixture.h"

namespace {

using game::ActorAction;
using game::ActorBehaviour;
using game::ChangeTo;
using game::TypeOf;
using testing::ElementsAre;

// Each level writes one word per tick, so the trace shows the path down the tree. It outlives a
// test and is emptied in SetUp.
std::vector<std::string> treeTrace;

class RunAction : public ActorAction {
 public:
  using Factory = game::StateFactory<RunAction>;
  Result Tick() override { return treeTrace.push_back("Run"), std::nullopt; }
};
class WaitAction : public ActorAction {
 public:
  using Factory = game::StateFactory<WaitAction>;
  // Counts this object's own ticks: the first returns nothing, and the second asks for RunAction.
  int ticks = 0;
  Result Tick() override {
    treeTrace.push_back("Wait");
    if (++ticks == 2) return ChangeTo<ActorAction>(TypeOf<RunAction>(), "waited two frames");
    return std::nullopt;
  }
};
// Has a Factory like the other states but is left out of the registry in SetUp, which is the one
// difference the last test relies on.
class Unregistered : public ActorAction {
 public:
  using Factory = game::StateFactory<Unregistered>;
};

class AttackBehaviour : public ActorBehaviour {
 public:
  using Factory = game::StateFactory<AttackBehaviour>;
  Result OnStart() override {
    // The order matters: WaitAction comes first and is therefore the action the machine starts
    // with.
    CreateActionStateMachine<WaitAction, RunAction>();
    return std::nullopt;
  }
  Result Tick() override {
    treeTrace.push_back("Attack");
    // The base tick drives the actions, which would stand still without it. Its result is dropped
    // here, so this behaviour never asks to be replaced.
    ActorBehaviour::Tick();
    return std::nullopt;
  }
};
// Added as the second behaviour and never switched to, so its object must stay inactive.
class RestBehaviour : public ActorBehaviour {
 public:
  using Factory = game::StateFactory<RestBehaviour>;
};

class WinIntention : public game::ActorIntention {
 public:
  using Factory = game::StateFactory<WinIntention>;
  Result OnStart() override {
    AddBehaviours<AttackBehaviour, RestBehaviour>();
    return std::nullopt;
  }
  Result Tick() override {
    treeTrace.push_back("Win");
    // Unlike AttackBehaviour, this passes the result of the level below on to its caller.
    return ActorIntention::Tick();
  }
};

class StateTreeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    treeTrace.clear();
    // The registry is reached through a global Get(), and the states are added to it before the
    // actor's scope is built from BindActions.
    auto& registry = game::ActorStateRegistry::Get();
    registry.Add<WaitAction>();
    registry.Add<RunAction>();
    registry.Add<AttackBehaviour>();
    registry.Add<RestBehaviour>();
    // An intention is registered under a role, so it can be resolved without naming its class.
    registry.AddIntention<WinIntention>(game::IntentionRole::ScoreGoal);
    actorObject = engine::GameObject::Create("Actor");
    scope = &engine::di::GameObjectContext::Create(engine().rootContainer(), *actorObject, game::BindActions);
  }
  engine::GameObject* actorObject = nullptr;
  engine::di::Container* scope = nullptr;
};

TEST_F(StateTreeTest, EachTickDescendsToTheCurrentActionAndStatesLiveUnderTheActor) {
  auto* root = scope->Resolve<game::IntentionalStateMachine::Factory>()->Create();
  auto* intentions = scope->Resolve<game::IntentionFactory<game::IntentionRole::ScoreGoal>>();
  // The factory was asked for by role alone and still knows the concrete class, which is then
  // given to AddAction as the state's key.
  EXPECT_EQ(intentions->type(), TypeOf<WinIntention>());
  root->AddAction(intentions->type(), intentions->Create());

  root->Tick();
  EXPECT_THAT(treeTrace, ElementsAre("Win", "Attack", "Wait"));
  root->Tick();
  root->Tick();
  // The second tick still writes "Wait", because the switch happens after the action's own work.
  // RunAction is first ticked in the third.
  EXPECT_THAT(treeTrace,
              ElementsAre("Win", "Attack", "Wait", "Win", "Attack", "Wait", "Win", "Attack", "Run"));
  EXPECT_TRUE(log().Contains("MakeTransition: from WaitAction to RunAction"));

  // Every state is on an object of its own under the actor, named after its class; only the
  // current ones are active.
  std::vector<std::string> active;
  engine::Transform& actor = actorObject->transform();
  for (int i = 0; i < actor.childCount(); ++i)
    if (actor.GetChild(i)->gameObject().activeSelf()) active.push_back(actor.GetChild(i)->gameObject().name);
  // The names follow the order of the actor's children. RestBehaviour and WaitAction are children
  // too but inactive, so the filter leaves them out.
  EXPECT_THAT(active, ElementsAre("IntentionalStateMachine", "WinIntention", "AttackBehaviour",
                                  "ActionStateMachine", "RunAction"));
}

TEST_F(StateTreeTest, AStateWithoutARegisteredFactoryCannotBeCreated) {
  auto* root = scope->Resolve<game::IntentionalStateMachine::Factory>()->Create();
  // The error comes from the container when the factory is looked up, at the moment of creation
  // and not when the scope was built.
  EXPECT_THROW(root->Create<Unregistered>(), engine::di::ResolveError);
}

}  // namespace
