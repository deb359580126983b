#pragma once
// IntentionalStateMachine: the root of a character's state tree, holding the one intention that
// its actor installs.
#include "game/actors/actor_intention.h"
#include "game/actors/state_container.h"
#include "game/actors/state_factory.h"

namespace game {

class IntentionalStateMachine : public StateContainer<ActorIntention> {
 public:
  using Factory = StateFactory<IntentionalStateMachine>;
};

}  // namespace game
