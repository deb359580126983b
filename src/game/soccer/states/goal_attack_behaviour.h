#pragma once
// GoalAttackBehaviour: the attack of a footballer of the user's side. Its actions wait, run up the
// pitch, take the ball, run with it and pass it. The behaviour itself watches three things: an
// opponent taking the ball (the side runs out), its own character standing in the "PenaltyField"
// with the ball (it starts the shot), and another character's shot (it turns to watch).
#include "game/actors/actor_behaviour.h"
#include "game/actors/state_factory.h"
#include "platform/core/subscription.h"

namespace game {

class SoccerController;

class GoalAttackBehaviour : public ActorBehaviour {
 public:
  using Factory = StateFactory<GoalAttackBehaviour>;

  bool getNewNPCOwner = false;       // an opponent has taken the ball
  bool penaltyFieldEntered = false;  // this character stands in the penalty field
  bool sockerStrike = false;         // a shot has begun

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;
  Result OnEnd() override;

 private:
  void SubscribeToBall();
  void OnTrigger(engine::Collider& other);

  SoccerController* _soccerController = nullptr;
  // The ball may be spawned after the footballers: its subscription is made once it exists.
  engine::Subscription _ballTaken, _strike;  // the triggers are kept WhileEnabled
};

}  // namespace game
