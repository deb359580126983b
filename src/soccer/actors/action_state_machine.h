#pragma once
// ActionStateMachine: the container of a behaviour's actions.
#include "soccer/actors/actor_action.h"
#include "soccer/actors/state_container.h"
#include "soccer/actors/state_factory.h"

namespace game {

class ActionStateMachine : public StateContainer<ActorAction> {
 public:
  using Factory = StateFactory<ActionStateMachine>;
};

}  // namespace game
