#pragma once
// ActionStateMachine: the container of a behaviour's actions.
#include "game/actors/actor_action.h"
#include "game/actors/state_container.h"
#include "game/actors/state_factory.h"

namespace game {

class ActionStateMachine : public StateContainer<ActorAction> {
 public:
  using Factory = StateFactory<ActionStateMachine>;
};

}  // namespace game
