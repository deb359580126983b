/*
 * Both actions do their work in OnStart: they choose a pose number and write it to the animator.
 * Their Tick returns no change, so the pose is left to play on.
 */
#include "game/soccer/states/match_end_actions.h"

#include "game/actors/i_actor.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/players_manager.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/random.h"

namespace game {

void GoalCelebrateAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
}

GoalCelebrateAction::Result GoalCelebrateAction::OnStart() {
  // Without a controller nobody counts as the shooter, and everyone takes one of the shared
  // cheers.
  const bool shooter =
      _soccerController && _soccerController->StrikedPlayerControl() == _actor->playerControl();
  // The upper bound of the integer Range is exclusive, so (2, 4) gives 2 or 3 and keeps 1 for the
  // shooter. The number is set before the trigger, so it is in place when the trigger is read.
  _actorBody->SetInteger("Celebrate", shooter ? 1 : engine::Random::Range(2, 4));
  _actorBody->SetTrigger("CelebrateOnce");
  return std::nullopt;
}

GoalCelebrateAction::Result GoalCelebrateAction::OnEnd() {
  throw NotImplementedError("GoalCelebrateAction.OnEnd");
}

void GoalDefeatAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _playersManager = container.TryResolve<PlayersManager>();
}

GoalDefeatAction::Result GoalDefeatAction::OnStart() {
  // Range(1, 3) gives 1 or 2.
  _actorBody->SetInteger("Defeat", engine::Random::Range(1, 3));
  // An opponent's despair blends the upper-body layer in at half weight.
  if (_playersManager && !_playersManager->IsMainPlayer(_actor->playerControl()))
    _actorBody->SetLayerWeight(1, 0.5f);
  return std::nullopt;
}

GoalDefeatAction::Result GoalDefeatAction::OnEnd() {
  throw NotImplementedError("GoalDefeatAction.OnEnd");
}

}  // namespace game
