/*
 * Collects an actor's six components as plain pointers, which ActorState::Inject copies into the
 * state. The lookup runs once per Inject, so a component bound afterwards stays unseen until
 * Inject runs again or a setter supplies it.
 */
#include "game/actors/actor_state.h"

#include "game/actors/i_actor.h"
#include "game/actors/i_actor_armoury.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/i_actor_locomotion.h"
#include "game/actors/i_actor_navigation.h"
#include "game/actors/i_actor_vision.h"

namespace game {

ActorComponents ActorComponents::Resolve(const engine::di::Container& container) {
  ActorComponents found;
  found.actor = container.TryResolve<IActor>();
  found.locomotion = container.TryResolve<IActorLocomotion>();
  found.body = container.TryResolve<IActorBody>();
  found.vision = container.TryResolve<IActorVision>();
  found.navigation = container.TryResolve<IActorNavigation>();
  found.armoury = container.TryResolve<IActorArmoury>();
  return found;
}

}  // namespace game
