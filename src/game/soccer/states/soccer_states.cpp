/*
 * Fills the shared registry with one entry per state type, grouped by the side that uses it.
 * Intentions go in with a role, while behaviours and actions are entered by type alone. A state
 * that another one creates or changes to by type needs its entry here, so a new state class means
 * a new line.
 */
#include "game/soccer/states/soccer_states.h"

#include "game/actors/actor_state_registry.h"
#include "game/soccer/states/defender_states.h"
#include "game/soccer/states/dribbling_actions.h"
#include "game/soccer/states/goal_attack_behaviour.h"
#include "game/soccer/states/goal_observe_action.h"
#include "game/soccer/states/goal_shoot_action.h"
#include "game/soccer/states/goal_strike_behaviour.h"
#include "game/soccer/states/goalkeeper_states.h"
#include "game/soccer/states/lost_ball_control_behaviour.h"
#include "game/soccer/states/match_end_actions.h"
#include "game/soccer/states/pass_actions.h"
#include "game/soccer/states/score_goal_intention.h"

namespace game {

void RegisterSoccerStates() {
  // Held by reference, so the entries go into the shared registry and not into a copy.
  ActorStateRegistry& r = ActorStateRegistry::Get();
  // The attackers.
  r.AddIntention<ScoreGoalIntention>(IntentionRole::ScoreGoal);
  r.Add<GoalAttackBehaviour>();
  r.Add<GoalStrikeBehaviour>();
  r.Add<LostBallControlBehaviour>();
  r.Add<IdleAction>();
  r.Add<IdleWithBallAction>();
  r.Add<JogForwardAction>();
  r.Add<JogForwardWithBallAction>();
  // LostBallControlBehaviour builds its machine from this action alone.
  r.Add<RunToStopAction>();
  r.Add<PassActionLeft>();
  r.Add<PassActionRight>();
  // GoalStrikeBehaviour creates this one together with the three below, even for footballers who
  // only watch, so all four entries are needed.
  r.Add<GoalShootAction>();
  // Everybody's end of a shot.
  r.Add<GoalObserveAction>();
  r.Add<GoalCelebrateAction>();
  r.Add<GoalDefeatAction>();
  // The defenders.
  r.AddIntention<TerminatePlayerIntention>(IntentionRole::TerminatePlayer);
  r.Add<TacklePlayerBehaviour>();
  r.Add<NPCGoalStrikedBehaviour>();
  r.Add<NPCIdleAction>();
  r.Add<NPCChaseTheBall>();
  r.Add<NPCJogWithBallAction>();
  // The goalkeeper.
  r.AddIntention<GoalKeeperIntention>(IntentionRole::GoalKeeper);
  // The behaviour creates GoalKeeperIdleAction as its one action, so the keeper needs both
  // entries.
  r.Add<GoalKeeperBehaviour>();
  r.Add<GoalKeeperIdleAction>();
}

}  // namespace game
