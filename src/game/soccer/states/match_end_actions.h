#pragma once
// The closing poses after a shot, entered once from GoalObserveAction and never left.
//   GoalCelebrateAction  the shooter cheers with "Celebrate" 1, everybody else with 2 or 3
//   GoalDefeatAction     "Defeat" 1 or 2; an opponent's pose blends animation layer 1 at half weight
#include "game/actors/actor_action.h"
#include "game/actors/state_factory.h"

namespace game {

class SoccerController;
class PlayersManager;

class GoalCelebrateAction : public ActorAction {
 public:
  using Factory = StateFactory<GoalCelebrateAction>;

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result OnEnd() override;
  Result Tick() override { return std::nullopt; }

 private:
  SoccerController* _soccerController = nullptr;
};

class GoalDefeatAction : public ActorAction {
 public:
  using Factory = StateFactory<GoalDefeatAction>;

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result OnEnd() override;
  Result Tick() override { return std::nullopt; }

 private:
  PlayersManager* _playersManager = nullptr;
};

}  // namespace game
