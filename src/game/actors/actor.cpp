/*
 * Wires a spawned character to its actor and drives the actor's state tree. Inject collects
 * components and factories, so it has to run before OnSpawned, which picks an intention and passes
 * it to Spawn. Spawn hands the character to the components and builds the tree, and OnUpdate then
 * ticks it until the character starts dying.
 */
#include "game/actors/actor.h"

#include "game/actors/i_actor_armoury.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/i_actor_locomotion.h"
#include "game/actors/i_actor_navigation.h"
#include "game/actors/i_actor_vision.h"
#include "game/actors/i_player_control.h"
#include "game/actors/not_implemented_error.h"
#include "platform/core/format.h"
#include "platform/core/log.h"

namespace game {

// Any of these may be null when the scope does not hold it, which is why Spawn tests each
// component and InstallIntention tests the factory before use.
void ActorMind::Inject(engine::di::Container& container) {
  _actorVision = container.TryResolve<IActorVision>();
  _actorLocomotion = container.TryResolve<IActorLocomotion>();
  _actorBody = container.TryResolve<IActorBody>();
  _actorNavigation = container.TryResolve<IActorNavigation>();
  _actorArmoury = container.TryResolve<IActorArmoury>();
  _intentionalStateMachineFactory = container.TryResolve<IntentionalStateMachine::Factory>();
}

void ActorMind::OnDespawned() {
  throw NotImplementedError("Actor.OnDespawned");
}

void ActorMind::Spawn(IPlayerControl* playerControl, IntentionFactoryBase* intention, const char* roleName) {
  _playerControl = playerControl;
  _character = playerControl;
  if (_actorVision) _actorVision->SetPlayerControl(playerControl);
  if (_actorLocomotion) _actorLocomotion->SetPlayerControl(playerControl);
  if (_actorBody) _actorBody->SetPlayerControl(playerControl);
  if (_actorArmoury) _actorArmoury->SetPlayerControl(playerControl);
  if (_actorNavigation) _actorNavigation->SetPlayerControl(playerControl);

  // The components have their character by now, so states created with the intention can already
  // rely on it.
  InstallIntention(intention, roleName);
  if (playerControl)
    _dying = playerControl->PlayerStartDyingEvent.Subscribe(
        [this](IPlayerControl*) { gameObject().SetActive(false); });
}

void ActorMind::InstallIntention(IntentionFactoryBase* intention, const char* roleName) {
  if (!_intentionalStateMachineFactory) {
    engine::Debug::LogError("Actor scope has no IntentionalStateMachine factory");
    return;
  }
  IntentionalStateMachine* machine = _intentionalStateMachineFactory->Create();
  // The root is stored before the intention is checked, so with a null intention the error is
  // logged and OnUpdate still ticks a machine to which no action was added here.
  _intentionalStateMachine = machine;
  if (!intention) {
    engine::Debug::LogError(engine::Format("No intention registered for the role {0}", roleName));
    return;
  }
  machine->AddAction(intention->type(), intention->Create());
}

void ActorMind::OnUpdate() {
  if (IntentionalStateMachine* machine = _intentionalStateMachine.get()) machine->Tick();
}

void Actor::Inject(engine::di::Container& container) {
  // Without the base call the root factory would stay null, and Spawn would log an error and build
  // no tree.
  ActorMind::Inject(container);
  _scoreGoalIntention = container.TryResolve<IntentionFactory<IntentionRole::ScoreGoal>>();
}

void Actor::OnSpawned(IPlayerControl* playerControl, engine::di::IMemoryPool&) {
  Spawn(playerControl, _scoreGoalIntention, "ScoreGoal");
}

void NNPCActor::Inject(engine::di::Container& container) {
  ActorMind::Inject(container);
  _terminatePlayerIntention = container.TryResolve<IntentionFactory<IntentionRole::TerminatePlayer>>();
  _goalKeeperIntention = container.TryResolve<IntentionFactory<IntentionRole::GoalKeeper>>();
}

void NNPCActor::OnSpawned(IPlayerControl* playerControl, NPCType npcType, engine::di::IMemoryPool&) {
  _npcType = npcType;
  // Every type but Goalkeeper takes the TerminatePlayer role.
  if (npcType == NPCType::Goalkeeper) {
    Spawn(playerControl, _goalKeeperIntention, "GoalKeeper");
  } else {
    Spawn(playerControl, _terminatePlayerIntention, "TerminatePlayer");
  }
}

}  // namespace game
