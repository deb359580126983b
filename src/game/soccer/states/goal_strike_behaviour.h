#pragma once
// GoalStrikeBehaviour: the shot, for the whole side. The carrier shoots (GoalShootAction); everybody
// else watches (GoalObserveAction); all of them then celebrate or despair. It is never left.
#include "game/actors/actor_behaviour.h"
#include "game/actors/state_factory.h"

namespace game {

class SoccerController;

class GoalStrikeBehaviour : public ActorBehaviour {
 public:
  using Factory = StateFactory<GoalStrikeBehaviour>;

  void Inject(engine::di::Container& container) override;
  // The shooter's or the watcher's action starts at once, in the tick that entered the behaviour.
  Result OnStart() override;
  Result OnEnd() override;

 private:
  SoccerController* _soccerController = nullptr;
};

}  // namespace game
