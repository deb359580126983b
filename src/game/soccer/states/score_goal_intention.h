#pragma once
// ScoreGoalIntention: the one intention of every footballer of the user's side. It attacks the
// goal, turns into the shot when the carrier reaches the penalty field, and runs out when an
// opponent has taken the ball.
#include "game/actors/actor_intention.h"
#include "game/actors/state_factory.h"

namespace game {

class ScoreGoalIntention : public ActorIntention {
 public:
  using Factory = StateFactory<ScoreGoalIntention>;

  // Adds GoalAttackBehaviour (which runs first), GoalStrikeBehaviour and LostBallControlBehaviour.
  Result OnStart() override;
};

}  // namespace game
