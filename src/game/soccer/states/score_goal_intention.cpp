/*
 * Sets up the attackers' behaviours in a single call and returns no result, so entering the
 * intention asks for no further change.
 */
#include "game/soccer/states/score_goal_intention.h"

#include "game/soccer/states/goal_attack_behaviour.h"
#include "game/soccer/states/goal_strike_behaviour.h"
#include "game/soccer/states/lost_ball_control_behaviour.h"

namespace game {

ScoreGoalIntention::Result ScoreGoalIntention::OnStart() {
  AddBehaviours<GoalAttackBehaviour, GoalStrikeBehaviour, LostBallControlBehaviour>();
  return std::nullopt;
}

}  // namespace game
