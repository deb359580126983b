#pragma once
// ActorAction: the base of every action (what the body does now: idle, jog with the ball, pass,
// shoot, celebrate). A behaviour's ActionStateMachine holds the actions and switches between them.
#include "game/actors/actor_state.h"

namespace game {

class ActorAction : public ActorState<ActorAction> {};

}  // namespace game
