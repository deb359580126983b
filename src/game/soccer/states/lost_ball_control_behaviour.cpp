/*
 * Builds a machine whose single action is RunToStopAction, leaving the footballer no other action
 * to change to within this behaviour.
 */
#include "game/soccer/states/lost_ball_control_behaviour.h"

#include "game/soccer/states/dribbling_actions.h"

namespace game {

LostBallControlBehaviour::Result LostBallControlBehaviour::OnStart() {
  CreateActionStateMachine<RunToStopAction>();
  return std::nullopt;
}

LostBallControlBehaviour::Result LostBallControlBehaviour::OnEnd() {
  throw NotImplementedError("LostBallControlBehaviour.OnEnd");
}

}  // namespace game
