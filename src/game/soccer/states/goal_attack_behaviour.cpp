/*
 * Runs the attacking actions until one of three flags, set by event handlers, ends the attack.
 * Tick tests the flags before it ticks the actions, so an action gets no turn on the tick in which
 * the behaviour changes. The carrier that reaches the penalty field calls OnSoccerStrike on the
 * match rules, and that event brings the other footballers to the same strike behaviour.
 */
#include "game/soccer/states/goal_attack_behaviour.h"

#include "game/actors/i_actor.h"
#include "game/actors/i_player_control.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/states/ball_lookup.h"
#include "game/soccer/states/dribbling_actions.h"
#include "game/soccer/states/goal_strike_behaviour.h"
#include "game/soccer/states/lost_ball_control_behaviour.h"
#include "game/soccer/states/pass_actions.h"
#include "platform/physics/collider.h"

namespace game {

void GoalAttackBehaviour::Inject(engine::di::Container& container) {
  ActorBehaviour::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
}

GoalAttackBehaviour::Result GoalAttackBehaviour::OnStart() {
  CreateActionStateMachine<IdleAction, IdleWithBallAction, JogForwardAction, JogForwardWithBallAction,
                           PassActionLeft, PassActionRight>();
  penaltyFieldEntered = false;
  sockerStrike = false;
  SubscribeToBall();
  IPlayerControl* self = _actor->playerControl();
  if (self)
    WhileEnabled(self->PlayerTriggerEnterEvent.Subscribe([this](engine::Collider& c) { OnTrigger(c); }));
  // Staying in the field reports too, so a character already inside when the attack starts is
  // noticed without a fresh entry.
  if (self)
    WhileEnabled(self->PlayerTriggerStayEvent.Subscribe([this](engine::Collider& c) { OnTrigger(c); }));
  if (_soccerController)
    _strike = _soccerController->OnSoccerStrikeEvent.Subscribe([this] { sockerStrike = true; });
  return std::nullopt;
}

void GoalAttackBehaviour::SubscribeToBall() {
  // Tick calls this every time, and the test keeps a second handler from being added once the ball
  // has been found.
  if (_ballTaken.active()) return;
  if (ISoccerBall* ball = BallOf(_soccerController))
    if (ball) _ballTaken = ball->GetNewNPCOwner.Subscribe([this](IPlayerControl*) { getNewNPCOwner = true; });
}

void GoalAttackBehaviour::OnTrigger(engine::Collider& other) {
  if (other.gameObject().CompareTag("PenaltyField")) penaltyFieldEntered = true;
}

GoalAttackBehaviour::Result GoalAttackBehaviour::Tick() {
  SubscribeToBall();
  // The loss comes first: a side whose ball was taken must not start a shot on the same tick.
  if (getNewNPCOwner)
    return ChangeTo<ActorBehaviour>(TypeOf<LostBallControlBehaviour>(), "Main Player lost the ball");
  ISoccerBall* ball = BallOf(_soccerController);
  // The flag stays set after entry, so a character that arrives without the ball shoots as soon as
  // it becomes the owner.
  if (penaltyFieldEntered && ball && ball->owner() == _actor->playerControl()) {
    _soccerController->OnSoccerStrike();
    return ChangeTo<ActorBehaviour>(TypeOf<GoalStrikeBehaviour>(), "goal shoot action");
  }
  if (sockerStrike) return ChangeTo<ActorBehaviour>(TypeOf<GoalStrikeBehaviour>(), "goal shoot action");
  if (ActionStateMachine* actions = actionStateMachine.get()) actions->Tick();
  return std::nullopt;
}

GoalAttackBehaviour::Result GoalAttackBehaviour::OnEnd() {
  return std::nullopt;
}

}  // namespace game
