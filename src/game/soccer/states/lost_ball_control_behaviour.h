#pragma once
// LostBallControlBehaviour: an opponent has taken the ball; the footballer runs out and stops.
// It is never left.
#include "game/actors/actor_behaviour.h"
#include "game/actors/state_factory.h"

namespace game {

class LostBallControlBehaviour : public ActorBehaviour {
 public:
  using Factory = StateFactory<LostBallControlBehaviour>;

  Result OnStart() override;
  Result OnEnd() override;
};

}  // namespace game
