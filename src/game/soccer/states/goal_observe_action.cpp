/*
 * Waits for the match rules to raise an outcome, then picks cheering or dejection by whether this
 * character is a main player. The handlers only store the outcome, and Tick makes the change.
 */
#include "game/soccer/states/goal_observe_action.h"

#include "game/actors/i_actor.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/players_manager.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/states/match_end_actions.h"

namespace game {

void GoalObserveAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
  _playersManager = container.TryResolve<PlayersManager>();
}

GoalObserveAction::Result GoalObserveAction::OnStart() {
  mainPlayer = _playersManager && _playersManager->IsMainPlayer(_actor->playerControl());
  // The flags are cleared before subscribing, so just an outcome raised from now on counts.
  goal = false;
  defeat = false;
  _actorBody->SetBool("Run", false);
  if (_soccerController) _goal = _soccerController->Goal.Subscribe([this] { goal = true; });
  if (_soccerController) _defeat = _soccerController->Defeat.Subscribe([this] { defeat = true; });
  return std::nullopt;
}

GoalObserveAction::Result GoalObserveAction::Tick() {
  if (!goal && !defeat) return std::nullopt;
  // A goal outweighs a defeat raised before it.
  const bool cheer = goal ? mainPlayer : !mainPlayer;
  // After a goal the main players cheer and the others are beaten; after a defeat alone it is the
  // reverse, so a defender cheers.
  if (cheer) return ChangeTo<ActorAction>(TypeOf<GoalCelebrateAction>(), "goal was made");
  return ChangeTo<ActorAction>(TypeOf<GoalDefeatAction>(), "goal was made");
}

}  // namespace game
