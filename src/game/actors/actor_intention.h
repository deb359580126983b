#pragma once
// ActorIntention: the base of every intention (what the character wants: score a goal, stop the
// attacker, keep the goal). An intention's states are behaviours; it usually adds them in its
// OnStart, the first added being the first to run:
//
//   Result OnStart() override {
//     AddBehaviours<GoalAttackBehaviour, GoalStrikeBehaviour, LostBallControlBehaviour>();
//     return std::nullopt;
//   }
#include "game/actors/actor_behaviour.h"
#include "game/actors/actor_state.h"

namespace game {

class ActorIntention : public ActorState<ActorBehaviour> {
 public:
  // Makes each behaviour by its factory and adds it, in this order.
  template <class... Behaviours>
  void AddBehaviours() {
    (AddAction(Create<Behaviours>()), ...);
  }
};

}  // namespace game
