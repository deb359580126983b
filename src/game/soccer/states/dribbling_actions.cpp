/*
 * Drives a footballer through waiting, running and carrying, with the ball's owner as the fact
 * that passes from one action to the next. Event handlers and vision filters only record what
 * happened in flags; Tick reads those flags and returns the next action. The combat phase's start
 * signal releases the waiting actions, and the selected player in PlayersManager decides when and
 * to which side a carrier passes. The stopping action stands apart: it hands the character's speed
 * to a tween and leaves to it the moment at which the animation changes.
 */
#include "game/soccer/states/dribbling_actions.h"

#include <span>

#include "game/actors/i_actor.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/i_actor_locomotion.h"
#include "game/actors/i_actor_vision.h"
#include "game/actors/i_player_control.h"
#include "game/actors/perception.h"
#include "game/actors/players_manager.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/match_ports.h"
#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/states/ball_lookup.h"
#include "game/soccer/states/pass_actions.h"
#include "platform/core/random.h"
#include "platform/tween/tweens.h"

namespace game {

namespace {
constexpr glm::vec2 kForward{0.0f, 1.0f};
}

// ---- IdleAction

void IdleAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _combatController = container.TryResolve<ICombatPhase>();
  _playersManager = container.TryResolve<PlayersManager>();
}

IdleAction::Result IdleAction::OnStart() {
  tap = false;
  // Idle animations out of step between team-mates.
  _actorBody->SeekToClipTime(engine::Random::value());
  _actorBody->SetInteger("IdleType", engine::Random::Range(0, 2));
  // Without a combat phase nothing is subscribed, so tap stays false and the character waits until
  // it gets the ball.
  if (_combatController) WhileEnabled(_combatController->combatStarts.Subscribe([this] { tap = true; }));
  return std::nullopt;
}

IdleAction::Result IdleAction::Tick() {
  // A ball taken by the filter further down is acted on here, at the start of the next tick.
  if (getBall) return ChangeTo<ActorAction>(TypeOf<IdleWithBallAction>(), "Player get the ball");
  if (tap) return ChangeTo<ActorAction>(TypeOf<JogForwardAction>(), "we tapped");
  // A ball at the feet is taken whoever holds it.
  _actorVision->Filter<BallPerception>([this](std::span<engine::Collider* const> seen) {
    SoccerBall* ball = BallOn(*seen.front());
    if (!ball) return;
    getBall = true;
    IPlayerControl* self = _actor->playerControl();
    ball->SetOwner(self);
    // The taker becomes the selected player as well, because JogForwardWithBallAction reads a
    // selection other than the carrier as an order to pass.
    if (_playersManager) _playersManager->ChangeSelection(self);
  });
  return std::nullopt;
}

IdleAction::Result IdleAction::OnEnd() {
  return std::nullopt;
}

// ---- IdleWithBallAction

void IdleWithBallAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _combatController = container.TryResolve<ICombatPhase>();
}

IdleWithBallAction::Result IdleWithBallAction::OnStart() {
  tap = false;
  if (_combatController) WhileEnabled(_combatController->combatStarts.Subscribe([this] { tap = true; }));
  return std::nullopt;
}

IdleWithBallAction::Result IdleWithBallAction::Tick() {
  if (tap) return ChangeTo<ActorAction>(TypeOf<JogForwardWithBallAction>(), "we tapped");
  return std::nullopt;
}

IdleWithBallAction::Result IdleWithBallAction::OnEnd() {
  return std::nullopt;
}

// ---- JogForwardAction

void JogForwardAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
}

JogForwardAction::Result JogForwardAction::OnStart() {
  passRecieved = false;
  _actorBody->SetBool("Run", true);
  return std::nullopt;
}

JogForwardAction::Result JogForwardAction::Tick() {
  // The tick that takes the ball still sets the forward move below, so the character keeps running
  // until the next tick switches the action here.
  if (passRecieved) return ChangeTo<ActorAction>(TypeOf<JogForwardWithBallAction>(), "We received pass");
  // Only a free ball that is still on the pitch is taken on the run.
  _actorVision->Filter<BallPerception>([this](std::span<engine::Collider* const> seen) {
    SoccerBall* ball = BallOn(*seen.front());
    // A runner that catches up with a carrying team-mate must not snatch the ball, hence the test
    // for an owner, which IdleAction does without.
    if (!ball || ball->owner() || ball->falling) return;
    ball->SetOwner(_actor->playerControl());
    _actorBody->SetTrigger("GetPassLeft");
    passRecieved = true;
  });
  _actorLocomotion->SetMoveVector(kForward);
  return std::nullopt;
}

// ---- JogForwardWithBallAction

void JogForwardWithBallAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
  _playersManager = container.TryResolve<PlayersManager>();
}

JogForwardWithBallAction::Result JogForwardWithBallAction::OnStart() {
  passLeft = false;
  passRight = false;
  _actorBody->SetBool("Run", true);
  IPlayerControl* self = _actor->playerControl();
  // A carrier that starts dying drops the ball.
  if (self)
    WhileEnabled(self->PlayerStartDyingEvent.Subscribe([this](IPlayerControl*) {
      // The ball is looked up when the event fires and not when the action starts, as it may be
      // gone by then. Without an owner it can be picked up by a team-mate in JogForwardAction,
      // while the match rules count the time it stays free.
      if (ISoccerBall* ball = BallOf(_soccerController)) ball->SetOwner(nullptr);
    }));
  return std::nullopt;
}

JogForwardWithBallAction::Result JogForwardWithBallAction::Tick() {
  IPlayerControl* self = _actor->playerControl();
  IPlayerControl* selected = _playersManager ? _playersManager->selectedPlayer : nullptr;
  // No selection, or the carrier itself being selected, means no pass, and the run simply goes on.
  if (selected && selected != self) {
    // The same x counts as to the right.
    const float dx = selected->transform().position().x - self->transform().position().x;
    // A team-mate at x 1 selected while the carrier is at x 3 gives dx -2 and a pass to the left;
    // at x 5, dx is 2 and the pass goes right. One flag at most is set, and the change follows on
    // this same tick.
    if (dx >= 0.0f) {
      passRight = true;
    } else {
      passLeft = true;
    }
  }
  if (passLeft) return ChangeTo<ActorAction>(TypeOf<PassActionLeft>(), "pass to left");
  if (passRight) return ChangeTo<ActorAction>(TypeOf<PassActionRight>(), "pass to right");
  _actorLocomotion->SetMoveVector(kForward);
  return std::nullopt;
}

JogForwardWithBallAction::Result JogForwardWithBallAction::OnEnd() {
  return std::nullopt;
}

// ---- RunToStopAction

RunToStopAction::Result RunToStopAction::OnStart() {
  float* speed = _actor->playerControl()->Attribute("speed");
  // A character without a speed attribute gets no tween, and therefore none of the stop animation
  // either, since that is set off by the tween's start.
  if (!speed) return std::nullopt;
  // Both lambdas work on the character's attribute through this pointer, so it has to stay valid
  // for as long as the tween runs.
  _slowDown = engine::Tweens::To([speed] { return *speed; }, [speed](float v) { *speed = v; }, 0.0f,
                                 kSlowDownSeconds);
  // The random delay spreads the stops of team-mates: with a delay of 0.5 s the speed starts to
  // fall at 0.5 s and reaches 0 at 1.5 s, and the latest possible stop is at 2.5 s. The link ties
  // the tween to this action, whose members the start callback uses.
  _slowDown->SetRealTime().SetDelay(engine::Random::Range(0.0f, kMaxDelay)).SetLink(*this).OnStart([this] {
    // These run when the delay is over, so the running animation lasts until the speed begins to
    // drop.
    _actorBody->SetBool("Run", false);
    _actorBody->SetTrigger("Stop");
    _actorBody->SetInteger("Defeat", engine::Random::Range(1, 4));
  });
  return std::nullopt;
}

RunToStopAction::Result RunToStopAction::Tick() {
  // It coasts forward while its speed runs down.
  _actorLocomotion->SetMoveVector(kForward);
  return std::nullopt;
}

RunToStopAction::Result RunToStopAction::OnEnd() {
  throw NotImplementedError("RunToStopAction.OnEnd");
}

}  // namespace game
