#include "game/soccer/states/goalkeeper_states.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/actors/humanoid_clips.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/i_player_control.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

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
  if (_soccerController)
    _strike = _soccerController->OnSoccerStrikeEvent.Subscribe([this] {
      PickSave();
      _shot = true;
    });
  if (_soccerController) _goal = _soccerController->Goal.Subscribe([this] { goal = true; });
  if (_soccerController) _defeat = _soccerController->Defeat.Subscribe([this] { defeat = true; });
  return std::nullopt;
}

void GoalKeeperIdleAction::PickSave() {
  const char* save = catchTriggers[size_t(engine::Random::Range(0, int(catchTriggers.size())))];
  engine::Debug::Log(std::string("Goalkeeper save: ") + save);
  // A shot raises the strike event twice in one tick. Left set together, two triggers would let
  // the save listed first in the animation controller win (the jump, listed last, would come once
  // in 25 shots): a new pick replaces one the animation has not played yet, so every save is as
  // likely as the others.
  for (const char* trigger : catchTriggers) _actorBody->ResetTrigger(trigger);
  _actorBody->SetTrigger(save);
}

void GoalKeeperIdleAction::ReadTheKick() {
  ISoccerBall* ball = _soccerController ? _soccerController->soccerBall() : nullptr;
  IPlayerControl* self = _actorBody ? _actorBody->playerControl() : nullptr;
  if (!ball || !self || ball->owner()) {
    _ballSeen = false;
    return;
  }
  const glm::vec3 now = ball->transform().position();
  const glm::vec3 step = now - _lastBall;
  const bool seen = _ballSeen;
  _lastBall = now;
  _ballSeen = true;
  if (!seen || std::abs(step.z) < 1e-4f) return;
  _kickRead = true;
  const float reflexes = self->GetAttribute("reflexes").value_or(0.0f);
  if (reflexes <= 0.0f || engine::Random::value() >= reflexes) return;
  // Where the ball passes the keeper, across its own right: the ball's line carried on to it.
  const engine::Transform& body = self->transform();
  const glm::vec3 at = body.position();
  const glm::vec3 passes = now + step * ((at.z - now.z) / step.z);
  const float across = glm::dot(passes - at, body.TransformDirection({1, 0, 0}));
  size_t best = 0;
  for (size_t i = 1; i < kSaveReach.size(); ++i)
    if (std::abs(kSaveReach[i] - across) < std::abs(kSaveReach[best] - across)) best = i;
  engine::animation::Animator* animator = _actorBody->animator();
  if (!animator) return;
  const auto state = animator->GetCurrentAnimatorStateInfo(0);
  if (state.IsName(saveStates[best])) return;
  bool saving = false;
  for (const char* name : saveStates) saving = saving || state.IsName(name);
  if (!saving) return;  // no save under way (the shot is over): nothing to change
  const auto clip = FindHumanoidClip(saveStates[best]);
  const float clipTime = state.normalizedTime * state.length;
  const float normalized = clip && clip->length > 0.0f ? clipTime / clip->length : 0.0f;
  engine::Debug::Log(std::string("Goalkeeper reads the kick: ") + saveStates[best]);
  animator->CrossFade(saveStates[best], 0.08f, 0, normalized);
}

GoalKeeperIdleAction::Result GoalKeeperIdleAction::Tick() {
  if (_shot && !_kickRead) ReadTheKick();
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
