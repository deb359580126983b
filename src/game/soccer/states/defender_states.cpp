/*
 * Takes an opponent from standing to chasing to running off with the ball; a state is left by
 * returning the next one from Tick. The tackling behaviour ticks its three actions itself until a
 * shot begins, then hands over to the watching behaviour. The actions find the ball through the
 * match rules, and a take is recorded on the ball with SetOwner before the running action starts.
 * The match rules are optional: without them no ball is found and a defender stays in its idle
 * action.
 */
#include "game/soccer/states/defender_states.h"

#include <cmath>
#include <span>

#include <glm/geometric.hpp>

#include "game/actors/i_actor.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/i_actor_locomotion.h"
#include "game/actors/i_actor_vision.h"
#include "game/actors/i_player_control.h"
#include "game/actors/perception.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/states/ball_lookup.h"
#include "game/soccer/states/goal_observe_action.h"
#include "game/soccer/states/match_end_actions.h"
#include "game/soccer/states/steering.h"
#include "platform/core/motion_math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

namespace {
// Down the pitch, towards the defenders' own end.
constexpr glm::vec3 kOwnEnd{0.0f, 0.0f, -100.0f};
}  // namespace

TerminatePlayerIntention::Result TerminatePlayerIntention::OnStart() {
  AddBehaviours<TacklePlayerBehaviour, NPCGoalStrikedBehaviour>();
  return std::nullopt;
}

// ---- TacklePlayerBehaviour

void TacklePlayerBehaviour::Inject(engine::di::Container& container) {
  ActorBehaviour::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
}

TacklePlayerBehaviour::Result TacklePlayerBehaviour::OnStart() {
  CreateActionStateMachine<NPCIdleAction, NPCChaseTheBall, NPCJogWithBallAction>();
  soccerStrike = false;
  // The handler only sets a flag, and the change of behaviour waits for the next Tick. Without
  // match rules nothing is subscribed and the flag stays false.
  if (_soccerController)
    _strike = _soccerController->OnSoccerStrikeEvent.Subscribe([this] { soccerStrike = true; });
  return std::nullopt;
}

TacklePlayerBehaviour::Result TacklePlayerBehaviour::Tick() {
  // Tested before the actions tick, so that once a shot has begun the chase gets no further chance
  // to take the ball.
  if (soccerStrike) return ChangeTo<ActorBehaviour>(TypeOf<NPCGoalStrikedBehaviour>(), "ball was stroked");
  if (ActionStateMachine* actions = actionStateMachine.get()) actions->Tick();
  return std::nullopt;
}

// ---- NPCGoalStrikedBehaviour

NPCGoalStrikedBehaviour::Result NPCGoalStrikedBehaviour::OnStart() {
  CreateActionStateMachine<GoalObserveAction, GoalDefeatAction, GoalCelebrateAction>();
  return std::nullopt;
}

NPCGoalStrikedBehaviour::Result NPCGoalStrikedBehaviour::OnEnd() {
  throw NotImplementedError("NPCGoalStrikedBehaviour.OnEnd");
}

// ---- NPCIdleAction

void NPCIdleAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _controller = container.TryResolve<SoccerController>();
}

NPCIdleAction::Result NPCIdleAction::OnStart() {
  // A random starting point in the clip keeps defenders that stand together from moving in unison.
  _actorBody->SeekToClipTime(engine::Random::value());
  _actorBody->SetInteger("IdleType", engine::Random::Range(0, 2));
  return std::nullopt;
}

NPCIdleAction::Result NPCIdleAction::Tick() {
  ISoccerBall* ball = BallOf(_controller);
  // The ball is asked for on every tick because it may be handed over after this action has
  // started; until then the defender just waits.
  if (!ball) return std::nullopt;
  const float ballZ = ball->transform().position().z;
  const float ownZ = _actor->playerControl()->transform().position().z;
  // Only the distance along z counts, in either direction: a ball at z 12 starts the chase of a
  // defender at z 20 (8 is under 10) however far to the side it is, while a gap of exactly 10 does
  // not.
  if (std::abs(ballZ - ownZ) < kTrackDistance)
    return ChangeTo<ActorAction>(TypeOf<NPCChaseTheBall>(), "Ball in the distance to track");
  return std::nullopt;
}

// ---- NPCChaseTheBall

void NPCChaseTheBall::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
}

NPCChaseTheBall::Result NPCChaseTheBall::OnStart() {
  // One lookup is enough here, since the idle action starts the chase only after it has found a
  // ball.
  _soccerBall = BallOf(_soccerController);
  _actorBody->SetBool("Run", true);
  return std::nullopt;
}

NPCChaseTheBall::Result NPCChaseTheBall::Tick() {
  if (!_soccerBall) return std::nullopt;
  IPlayerControl* self = _actor->playerControl();
  const glm::vec3 ballPosition = _soccerBall->transform().position();
  const glm::vec3 ownPosition = self->transform().position();
  _actorLocomotion->SetTarget(ballPosition);

  const float dt = engine::Time::deltaTime();
  const glm::vec3 toBall = ballPosition - ownPosition;
  glm::vec3 f = self->transform().forward();
  // When the two positions coincide there is no direction to normalize, and dividing by a zero
  // length would spoil the vector; the defender then keeps its present heading.
  if (glm::length(toBall) > 1e-6f) f = engine::RotateTowards(f, glm::normalize(toBall), dt, 0.0f);
  _actorLocomotion->SetMoveVector(Swerve(f, *_actorVision, dt, angle));

  // Outrun by the carrier: the defender gives up speed, once per chase.
  if (ownPosition.z < ballPosition.z - kOutrunDistance && !wasSpeedReduced) {
    // With the ball at z 10, a defender at z 7.5 is slowed because 7.5 is below 10 - 2, while one
    // at exactly 8 is not. The flag limits this to a single write of the attribute.
    self->SetAttribute("speed", kOutrunSpeed);
    wasSpeedReduced = true;
  }

  // The ball touching the perception sphere is taken, whoever carries it and however it flies.
  _actorVision->Filter<BallPerception>([this](std::span<engine::Collider* const> seen) {
    // Just the first collider of the span is examined, so the span must not be empty; if that
    // collider leads to no ball, nothing is taken on this tick.
    SoccerBall* ball = BallOn(*seen.front());
    if (!ball) return;
    ball->SetOwner(_actor->playerControl());
    _actorBody->SetTrigger("GetPassLeft");
    ballIntercepted = true;
  });
  // The handler cannot return a state change for Tick, so it leaves a flag; testing it after the
  // filter lets a take during that call change the action on the same tick.
  if (ballIntercepted) return ChangeTo<ActorAction>(TypeOf<NPCJogWithBallAction>(), "Interceptball");
  return std::nullopt;
}

// ---- NPCJogWithBallAction

void NPCJogWithBallAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
}

NPCJogWithBallAction::Result NPCJogWithBallAction::OnStart() {
  _soccerBall = BallOf(_soccerController);
  _actorBody->SetBool("Run", true);
  return std::nullopt;
}

NPCJogWithBallAction::Result NPCJogWithBallAction::Tick() {
  IPlayerControl* self = _actor->playerControl();
  const float dt = engine::Time::deltaTime();
  // The turn starts from the heading the character has now and is repeated each tick, so it swings
  // round towards -z gradually instead of snapping there.
  const glm::vec3 f = engine::RotateTowards(self->transform().forward(), kOwnEnd, dt, 0.0f);
  _actorLocomotion->SetMoveVector(Swerve(f, *_actorVision, dt, angle));
  return std::nullopt;
}

NPCJogWithBallAction::Result NPCJogWithBallAction::OnEnd() {
  throw NotImplementedError("NPCJogWithBallAction.OnEnd");
}

}  // namespace game
