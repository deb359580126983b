#include "soccer/actors/actor_installers.h"

#include "platform/di/container.h"
#include "soccer/actors/actor.h"
#include "soccer/actors/actor_armoury.h"
#include "soccer/actors/actor_body.h"
#include "soccer/actors/actor_locomotion.h"
#include "soccer/actors/actor_navigation.h"
#include "soccer/actors/actor_state_registry.h"
#include "soccer/actors/actor_vision.h"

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
