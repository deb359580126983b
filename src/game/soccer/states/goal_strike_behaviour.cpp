/*
 * Picks each footballer's first action from who owns the ball at entry, then starts that action by
 * hand. The machine also holds the celebrate and defeat actions, because the watching action
 * changes to them later.
 */
#include "game/soccer/states/goal_strike_behaviour.h"

#include "game/actors/i_actor.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/states/ball_lookup.h"
#include "game/soccer/states/goal_observe_action.h"
#include "game/soccer/states/goal_shoot_action.h"
#include "game/soccer/states/match_end_actions.h"

namespace game {

void GoalStrikeBehaviour::Inject(engine::di::Container& container) {
  ActorBehaviour::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
}

GoalStrikeBehaviour::Result GoalStrikeBehaviour::OnStart() {
  ActionStateMachine* machine =
      CreateActionStateMachine<GoalShootAction, GoalCelebrateAction, GoalDefeatAction, GoalObserveAction>();
  ISoccerBall* ball = BallOf(_soccerController);
  // A missing ball makes everybody a watcher; the null test must come before owner().
  const bool shooter = ball && ball->owner() == _actor->playerControl();
  ActionStateMachine::State* first =
      machine->FindAction(shooter ? TypeOf<GoalShootAction>() : TypeOf<GoalObserveAction>());
  machine->SetCurrentAction(first);
  // The action becomes current and its object active before OnStart runs. GoalShootAction::OnStart
  // returns no change, so dropping the result loses nothing there.
  first->gameObject().SetActive(true);
  (void)first->OnStart();
  return std::nullopt;
}

GoalStrikeBehaviour::Result GoalStrikeBehaviour::OnEnd() {
  throw NotImplementedError("GoalStrikeBehaviour.OnEnd");
}

}  // namespace game
