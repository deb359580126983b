#include "game/soccer/states/goalkeeper_states.h"

#include <string>

#include "game/soccer/soccer_controller.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace game {

GoalKeeperIntention::Result GoalKeeperIntention::OnStart() {
  AddBehaviours<GoalKeeperBehaviour>();
  return std::nullopt;
}

GoalKeeperIntention::Result GoalKeeperIntention::OnEnd() {
  throw NotImplementedError("GoalKeeperIntention.OnEnd");
}

GoalKeeperBehaviour::Result GoalKeeperBehaviour::OnStart() {
  CreateActionStateMachine<GoalKeeperIdleAction>();
  return std::nullopt;
}

GoalKeeperBehaviour::Result GoalKeeperBehaviour::OnEnd() {
  throw NotImplementedError("GoalKeeperBehaviour.OnEnd");
}

void GoalKeeperIdleAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
}

GoalKeeperIdleAction::Result GoalKeeperIdleAction::OnStart() {
  goal = false;
  defeat = false;
  if (_soccerController) _strike = _soccerController->OnSoccerStrikeEvent.Subscribe([this] { PickSave(); });
  if (_soccerController) _goal = _soccerController->Goal.Subscribe([this] { goal = true; });
  if (_soccerController) _defeat = _soccerController->Defeat.Subscribe([this] { defeat = true; });
  return std::nullopt;
}

void GoalKeeperIdleAction::PickSave() {
  const char* save = catchTriggers[size_t(engine::Random::Range(0, int(catchTriggers.size())))];
  engine::Debug::Log(std::string("Goalkeeper save: ") + save);
  _actorBody->SetTrigger(save);
}

GoalKeeperIdleAction::Result GoalKeeperIdleAction::Tick() {
  if (goal) {
    goal = false;
    _actorBody->SetBool("Defeat", true);
  }
  if (defeat) {
    defeat = false;
    _actorBody->SetBool("Victory", true);
  }
  return std::nullopt;
}

GoalKeeperIdleAction::Result GoalKeeperIdleAction::OnEnd() {
  throw NotImplementedError("GoalKeeperIdleAction.OnEnd");
}

}  // namespace game
