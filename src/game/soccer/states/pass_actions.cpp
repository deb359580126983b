/*
 * Lob does the whole kick in OnStart, and Advance then times the follow-through until the passer
 * changes to JogForwardAction. The ball handle set by Lob is kept for Advance, which uses it to
 * restore the collision that Kick switched off. The two subclasses share both steps.
 */
#include "game/soccer/states/pass_actions.h"

#include "game/actors/i_actor.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "game/persistence/game_data_control.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/states/ball_lookup.h"
#include "game/soccer/states/carry_point.h"
#include "game/soccer/states/dribbling_actions.h"
#include "game/soccer/states/kick.h"
#include "platform/core/time.h"

namespace game {

void PassAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _soccerController = container.TryResolve<SoccerController>();
  _playersManager = container.TryResolve<PlayersManager>();
  _gameDataControl = container.TryResolve<IGameDataControl>();
}

void PassAction::Lob(const char* trigger) {
  t = 0.0f;
  _actorBody->SetTrigger(trigger);
  IPlayerControl* self = _actor->playerControl();
  IPlayerControl* receiver = _playersManager ? _playersManager->selectedPlayer : nullptr;
  const glm::vec3 from = CarryPoint(*self);
  // With no selected team-mate the target is one unit along world +z, which still gives the kick a
  // direction.
  const glm::vec3 to = receiver ? CarryPoint(*receiver) : from + glm::vec3(0, 0, 1);
  _soccerBall = BallOf(_soccerController);
  // The trigger is already set and t is zero here, so without a ball the passer plays the clip and
  // runs on after the usual time.
  if (!_soccerBall) return;
  // throughTarget keeps its default of false: the ball gets the plain lifted direction and isn't
  // solved to pass through the receiver's carry point.
  game::Kick(*_soccerBall, *self, *_actorLocomotion, from, to, {kLift, kForce}, *this);
  PulseIfVibrating(_gameDataControl, engine::HapticPulse::Light);
}

bool PassAction::Advance() {
  t += engine::Time::deltaTime();
  // The time must exceed kDuration: with ticks of 0.2 s the pass ends on the third, at 0.6.
  if (t <= kDuration) return false;
  // The handle can be empty by now, and then there is no collision to restore.
  if (engine::Collider* collider = _soccerBall ? _soccerBall->Collider() : nullptr)
    _actor->playerControl()->IgnoreCollision(*collider, false);
  return true;
}

PassActionLeft::Result PassActionLeft::OnStart() {
  Lob("ChipLeft");
  return std::nullopt;
}

PassActionLeft::Result PassActionLeft::Tick() {
  // Advance adds the frame time, so it must be called once per tick; a second call would shorten
  // the pass.
  if (!Advance()) return std::nullopt;
  return ChangeTo<ActorAction>(TypeOf<JogForwardAction>(), "we made pass to left");
}

PassActionRight::Result PassActionRight::OnStart() {
  Lob("ChipRight");
  return std::nullopt;
}

PassActionRight::Result PassActionRight::Tick() {
  if (!Advance()) return std::nullopt;
  return ChangeTo<ActorAction>(TypeOf<JogForwardAction>(), "we made pass to right");
}

}  // namespace game
