#include "game/actors/actor_installers.h"

#include "game/actors/actor.h"
#include "game/actors/actor_armoury.h"
#include "game/actors/actor_body.h"
#include "game/actors/actor_locomotion.h"
#include "game/actors/actor_navigation.h"
#include "game/actors/actor_state_registry.h"
#include "game/actors/actor_vision.h"
#include "platform/di/container.h"

namespace game {
namespace {

// The five actor components, each on a new object of its own under the actor, then a factory for
// every registered state class.
void InstallActorParts(engine::di::Container& container) {
  container.BindNewComponentOnNewObject<ActorLocomotion, IActorLocomotion>("ActorLocomotion");
  container.BindNewComponentOnNewObject<ActorVision, IActorVision>("ActorVision");
  container.BindNewComponentOnNewObject<ActorBody, IActorBody>("ActorBody");
  container.BindNewComponentOnNewObject<ActorNavigation, IActorNavigation>("ActorNavigation");
  container.BindNewComponentOnNewObject<ActorArmoury, IActorArmoury>("ActorArmoury");
  BindActions(container);
}

}  // namespace

void PlayerActorMonoInstaller::InstallBindings(engine::di::Container& container) {
  container.BindNewComponentOn<Actor, IActor>(*container.contextObject());
  InstallActorParts(container);
}

void NPCActorMonoInstaller::InstallBindings(engine::di::Container& container) {
  container.BindNewComponentOn<NNPCActor, IActor>(*container.contextObject());
  InstallActorParts(container);
}

}  // namespace game
