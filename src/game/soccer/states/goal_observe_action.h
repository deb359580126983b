#pragma once
// GoalObserveAction: stands and watches the shot until the match rules decide. The user's
// footballers then celebrate a goal and despair at a defeat; opponents do the opposite.
#include "game/actors/actor_action.h"
#include "game/actors/state_factory.h"
#include "platform/core/subscription.h"

namespace game {

class SoccerController;
class PlayersManager;

class GoalObserveAction : public ActorAction {
 public:
  using Factory = StateFactory<GoalObserveAction>;

  bool goal = false;
  bool defeat = false;
  bool mainPlayer = false;  // this character is one of the user's side

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;

 private:
  SoccerController* _soccerController = nullptr;
  PlayersManager* _playersManager = nullptr;
  engine::Subscription _goal, _defeat;
};

}  // namespace game
