#pragma once
// The mind of a character: Actor for the player's side, NNPCActor for an opponent. Both are the
// pooled products of the combat scene's actor factories, each on an object with an actor scope of
// its own (actor_installers.h) holding the five actor components and a factory for every state.
//
// When spawned for a character, an actor gives the character to its components, creates the
// root of its state tree (an IntentionalStateMachine) and installs one intention: ScoreGoal for
// Actor; GoalKeeper or TerminatePlayer for NNPCActor, by its NPCType. Every frame while its
// object is active it ticks the tree. When the character starts dying the actor's object is
// deactivated, which stops the tree. Actors are never returned to their pool.
#include "game/actors/actor_state_registry.h"
#include "game/actors/i_actor.h"
#include "game/actors/intentional_state_machine.h"
#include "game/actors/npc_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/subscription.h"
#include "platform/di/factory.h"

namespace game {

class IPlayerControl;

// What Actor and NNPCActor share: everything but the intention they choose.
class ActorMind : public engine::Component, public IActor {
 public:
  IActorVision* actorVision() const override { return _actorVision; }
  IActorLocomotion* actorLocomotion() const override { return _actorLocomotion; }
  IActorBody* actorBody() const override { return _actorBody; }
  IPlayerControl* playerControl() const override { return _playerControl; }
  IActorNavigation* actorNavigation() const { return _actorNavigation; }
  IActorArmoury* actorArmoury() const { return _actorArmoury; }
  void OnActionChangeTo(StateType from, StateType to) override { OnActionChangeToEvent.Invoke(from, to); }

  // Actors stay with their character; the pools never take them back.
  void OnDespawned();
  void Dispose() {}

  // The root of the state tree, once spawned.
  IntentionalStateMachine* intentionalStateMachine() const { return _intentionalStateMachine.get(); }

  void Inject(engine::di::Container& container) override;
  void OnUpdate() override;

 protected:
  // Spawn steps shared by both kinds, with the intention that the kind chose (roleName names it in
  // the error logged when the actor scope has none).
  void Spawn(IPlayerControl* playerControl, IntentionFactoryBase* intention, const char* roleName);
  void InstallIntention(IntentionFactoryBase* intention, const char* roleName);

  IPlayerControl* _playerControl = nullptr;
  IActorVision* _actorVision = nullptr;
  IActorLocomotion* _actorLocomotion = nullptr;
  IActorBody* _actorBody = nullptr;
  IActorNavigation* _actorNavigation = nullptr;
  IActorArmoury* _actorArmoury = nullptr;
  IntentionalStateMachine::Factory* _intentionalStateMachineFactory = nullptr;
  engine::Handle<IntentionalStateMachine> _intentionalStateMachine;
  // The character, for unsubscribing from its dying: it may be destroyed before the actor.
  engine::Handle<IPlayerControl> _character;
  engine::Subscription _dying;
};

class Actor : public ActorMind {
 public:
  void OnSpawned(IPlayerControl* playerControl, engine::di::IMemoryPool& pool);
  void Inject(engine::di::Container& container) override;

  class Factory : public engine::di::PooledFactory<Actor, IPlayerControl*> {
   public:
    using PooledFactory::PooledFactory;
  };

 private:
  IntentionFactory<IntentionRole::ScoreGoal>* _scoreGoalIntention = nullptr;
};

class ActorFooPool : public engine::di::MemoryPool<Actor, IPlayerControl*> {
 public:
  using MemoryPool::MemoryPool;
};

class NNPCActor : public ActorMind {
 public:
  void OnSpawned(IPlayerControl* playerControl, NPCType npcType, engine::di::IMemoryPool& pool);
  NPCType npcType() const { return _npcType; }
  void Inject(engine::di::Container& container) override;

  class NPSFactory : public engine::di::PooledFactory<NNPCActor, IPlayerControl*, NPCType> {
   public:
    using PooledFactory::PooledFactory;
  };

 private:
  NPCType _npcType = NPCType::Regular;
  IntentionFactory<IntentionRole::TerminatePlayer>* _terminatePlayerIntention = nullptr;
  IntentionFactory<IntentionRole::GoalKeeper>* _goalKeeperIntention = nullptr;
};

class NPCActorFooPool : public engine::di::MemoryPool<NNPCActor, IPlayerControl*, NPCType> {
 public:
  using MemoryPool::MemoryPool;
};

}  // namespace game
