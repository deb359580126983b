#pragma once
// The goalkeeper: it never moves by itself. On each shot event it plays one of five saves picked at
// random, and afterwards shows defeat at a goal and victory when the user's attempt is lost.
// Whether a shot is saved is decided by where the save animation puts the keeper's body.
//
//   GoalKeeperIntention  GoalKeeperBehaviour  GoalKeeperIdleAction    (none of them is ever left)
#include <array>

#include "game/actors/actor_action.h"
#include "game/actors/actor_behaviour.h"
#include "game/actors/actor_intention.h"
#include "game/actors/state_factory.h"
#include "platform/core/subscription.h"

namespace game {

class SoccerController;

class GoalKeeperIntention : public ActorIntention {
 public:
  using Factory = StateFactory<GoalKeeperIntention>;
  Result OnStart() override;
  Result OnEnd() override;
};

class GoalKeeperBehaviour : public ActorBehaviour {
 public:
  using Factory = StateFactory<GoalKeeperBehaviour>;
  Result OnStart() override;
  Result OnEnd() override;
};

class GoalKeeperIdleAction : public ActorAction {
 public:
  using Factory = StateFactory<GoalKeeperIdleAction>;

  bool goal = false;
  bool defeat = false;
  // The save animations' triggers; one is drawn uniformly per shot event.
  const std::array<const char*, 5> catchTriggers{"DivingSaveRight", "DivingSaveLeft", "BodyBlockRight",
                                                 "BodyBlockLeft", "Catch"};

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;
  Result OnEnd() override;

 private:
  void PickSave();

  SoccerController* _soccerController = nullptr;
  engine::Subscription _strike, _goal, _defeat;
};

}  // namespace game
