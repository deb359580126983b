// Actors built by the pooled actor factories with the real actor installers: the components they
// get, the intention each kind installs, the tree ticking every frame, and the stop on dying.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/actor.h"
#include "game/actors/actor_installers.h"
#include "game/actors/actor_locomotion.h"
#include "game/actors/actor_vision.h"
#include "game/actors/fake_character.h"
#include "platform/di/container.h"
#include "platform/di/factory.h"
#include "support/engine_fixture.h"

namespace {

using game::ActorBehaviour;
using game::NPCType;
using testing_support::FakeCharacter;

// The intentions are built inside the actor scopes, where a test has no easy handle on them, so
// they report through this shared list. It outlives a single test, which is why SetUp empties it.
std::vector<std::string> ticks;

// An intention that records its ticks under its own name, with one behaviour doing nothing.
class IdleHere : public ActorBehaviour {
 public:
  using Factory = game::StateFactory<IdleHere>;
};
// Role only makes the three base classes distinct types. The role an intention plays comes from
// its AddIntention call, not from this number.
template <int Role>
class RecordingIntention : public game::ActorIntention {
 public:
  Result OnStart() override {
    // Gives the intention a behaviour to run, so that its base Tick has something beneath it.
    AddBehaviours<IdleHere>();
    return std::nullopt;
  }
  Result Tick() override {
    // TypeOf looks at the dynamic type, so code shared in the template still records the derived
    // name, for example "ScoreHere".
    ticks.push_back(game::StateTypeName(game::TypeOf(*this)));
    // The name is recorded before the base runs, so the entry is there whatever result the base
    // returns.
    return ActorIntention::Tick();
  }
};
class ScoreHere : public RecordingIntention<0> {
 public:
  using Factory = game::StateFactory<ScoreHere>;
};
class StopHere : public RecordingIntention<1> {
 public:
  using Factory = game::StateFactory<StopHere>;
};
class KeepHere : public RecordingIntention<2> {
 public:
  using Factory = game::StateFactory<KeepHere>;
};

class ActorScopeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base has to come first, because the root container used below belongs to its engine.
    EngineTest::SetUp();
    ticks.clear();
    auto& registry = game::ActorStateRegistry::Get();
    registry.Add<IdleHere>();
    // The role decides which actor gets which intention: the player's actor runs ScoreHere, a
    // Regular NPC StopHere and a Goalkeeper KeepHere.
    registry.AddIntention<ScoreHere>(game::IntentionRole::ScoreGoal);
    registry.AddIntention<StopHere>(game::IntentionRole::TerminatePlayer);
    registry.AddIntention<KeepHere>(game::IntentionRole::GoalKeeper);
    auto& scope = engine().rootContainer();
    // Each builder receives the installer's InstallBindings, so the actors here are wired by the
    // game's own bindings and only the registered states are replaced.
    playerPool = std::make_unique<game::ActorFooPool>(
        engine::di::SubContainerBuilder<game::Actor>(scope, "PlayerActor", "Actors",
                                                     &game::PlayerActorMonoInstaller::InstallBindings),
        0);
    npcPool = std::make_unique<game::NPCActorFooPool>(
        engine::di::SubContainerBuilder<game::NNPCActor>(scope, "NPCActor", "Actors",
                                                         &game::NPCActorMonoInstaller::InstallBindings),
        0);
  }
  // The fixture owns the pools and the factories made in the tests merely refer to them. As
  // members of the derived class they are destroyed before the EngineTest base.
  std::unique_ptr<game::ActorFooPool> playerPool;
  std::unique_ptr<game::NPCActorFooPool> npcPool;
};

TEST_F(ActorScopeTest, EachActorGetsItsComponentsAndTicksItsIntentionEveryFrame) {
  FakeCharacter* striker = FakeCharacter::Create("Striker");
  FakeCharacter* defender = FakeCharacter::Create("Defender");
  FakeCharacter* keeper = FakeCharacter::Create("Keeper");
  game::Actor* player = game::Actor::Factory(*playerPool).Create(striker);
  game::NNPCActor::NPSFactory npcs(*npcPool);
  npcs.Create(defender, NPCType::Regular);
  npcs.Create(keeper, NPCType::Goalkeeper);

  // These checks end the test on null, since locomotion and vision are dereferenced right below.
  ASSERT_NE(player->actorLocomotion(), nullptr);
  ASSERT_NE(player->actorVision(), nullptr);
  ASSERT_NE(player->actorBody(), nullptr);
  ASSERT_NE(player->actorNavigation(), nullptr);
  ASSERT_NE(player->actorArmoury(), nullptr);
  EXPECT_EQ(player->playerControl(), striker);
  EXPECT_EQ(player->actorLocomotion()->playerControl(), striker);
  EXPECT_EQ(player->actorVision()->playerControl(), striker);
  // The states see the same components as their actor.
  game::ActorState<ActorBehaviour>* intention = static_cast<game::ActorState<ActorBehaviour>*>(
      player->intentionalStateMachine()->AvailableAction().front().state.get());
  // The intention was taken from the front of AvailableAction with an unchecked static_cast, so
  // this relies on that entry holding an ActorState of ActorBehaviour.
  EXPECT_EQ(intention->actor(), player);
  EXPECT_EQ(intention->actorLocomotion(), player->actorLocomotion());
  EXPECT_EQ(intention->actorArmoury(), player->actorArmoury());

  // Three actors over two frames give six entries, and within a frame they follow the order of
  // creation: player, defender, keeper.
  Frames(2);
  EXPECT_THAT(ticks,
              testing::ElementsAre("ScoreHere", "StopHere", "KeepHere", "ScoreHere", "StopHere", "KeepHere"));
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(ActorScopeTest, AfterTheCharacterStartsDyingItsActorNoLongerTicks) {
  FakeCharacter* striker = FakeCharacter::Create("Striker");
  game::Actor* player = game::Actor::Factory(*playerPool).Create(striker);
  Frames(1);
  // The fake character has no dying logic of its own, so the test raises the event by hand. The
  // single entry in ticks comes from the frame before it, and the three frames after it add none.
  striker->PlayerStartDyingEvent.Invoke(striker);
  Frames(3);
  EXPECT_THAT(ticks, testing::ElementsAre("ScoreHere"));
  // The actor is switched off rather than destroyed, so the pointer can still be read here.
  EXPECT_FALSE(player->gameObject().activeSelf());
}

TEST_F(ActorScopeTest, ActorsAreNeverReturnedToTheirPool) {
  game::Actor* player = game::Actor::Factory(*playerPool).Create(FakeCharacter::Create("Striker"));
  // Despawn throws instead of taking the actor back, so callers cannot count on reuse through the
  // pool.
  EXPECT_THROW(playerPool->Despawn(player), game::NotImplementedError);
}

}  // namespace
