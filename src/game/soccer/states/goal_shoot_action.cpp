/*
 * Carries the shot through two flags: freezed records the slow-motion request and strike the kick.
 * OnStart launches the clip and subscribes to its events, Tick asks for slow motion one time, and
 * StrikeAnimCall kicks from inside the animation event. The next Tick sees strike and changes to
 * GoalObserveAction, so the handler itself switches no state. The collaborators come from
 * TryResolve and are tested before use.
 */
#include "game/soccer/states/goal_shoot_action.h"

#include "game/actors/i_actor.h"
#include "game/actors/i_actor_body.h"
#include "game/actors/i_player_control.h"
#include "game/persistence/game_data_control.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/match_ports.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/states/ball_lookup.h"
#include "game/soccer/states/carry_point.h"
#include "game/soccer/states/goal_observe_action.h"
#include "game/soccer/states/kick.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void GoalShootAction::Inject(engine::di::Container& container) {
  ActorAction::Inject(container);
  _timeControl = container.TryResolve<ITimeControl>();
  _soccerController = container.TryResolve<SoccerController>();
  _cameraController = container.TryResolve<ICameraRig>();
  _uiAimDrag = container.TryResolve<IAimMarker>();
  _gameDataControl = container.TryResolve<IGameDataControl>();
}

GoalShootAction::Result GoalShootAction::OnStart() {
  strike = false;
  t = 0.0f;
  _actorBody->SetBool("Run", false);
  _actorBody->SetTrigger("Strike");
  IPlayerControl* self = _actor->playerControl();
  if (self)
    _animationEvents =
        self->PlayerAnimationEventCall.Subscribe([this](const std::string& name) { StrikeAnimCall(name); });
  PointCamera();
  if (_uiAimDrag) _uiAimDrag->SetShown(true);
  if (_soccerController) _soccerController->OnSoccerStrike();
  return std::nullopt;
}

void GoalShootAction::PointCamera() {
  if (!_cameraController) return;
  _cameraController->SetStrikeTarget(_actor->playerControl()->transform().position());
  _cameraController->ZoomIn();
}

GoalShootAction::Result GoalShootAction::Tick() {
  if (strike) {
    // The pulse and the hiding of the marker happen on the tick that leaves the state, so they run
    // once per shot.
    PulseIfVibrating(_gameDataControl, engine::HapticPulse::Medium);
    if (_uiAimDrag) _uiAimDrag->SetShown(false);
    return ChangeTo<ActorAction>(TypeOf<GoalObserveAction>(), "We striked!");
  }
  // Slow motion starts on a tick, not in OnStart, and that tick adds nothing to t: three ticks of
  // 0.02 s leave t at 0.04.
  if (!freezed) {
    if (_soccerController) _soccerController->StrikeStarted();
    if (_timeControl) _timeControl->FreezeTime();
    freezed = true;
  } else {
    t += engine::Time::deltaTime();
  }
  return std::nullopt;
}

void GoalShootAction::StrikeAnimCall(const std::string& eventName) {
  // One kick per shot, should the clip pass its kick frame again.
  if (eventName != "Strike" || strike) return;
  // An event that comes before the first tick finds freezed false and leaves time alone; the
  // following Tick tests strike first, so it doesn't freeze time after the kick.
  if (freezed && _timeControl) _timeControl->UnfreezeTime();
  IPlayerControl* self = _actor->playerControl();
  const glm::vec3 from = CarryPoint(*self);
  // With no marker the shot goes towards the world origin.
  const glm::vec3 to = _uiAimDrag ? _uiAimDrag->GetStrikePoint() : glm::vec3(0.0f);
  _soccerBall = BallOf(_soccerController);
  // Leaving before strike is set keeps the state waiting, so a later "Strike" event can try again.
  if (!_soccerBall) return;
  game::Kick(*_soccerBall, *self, *_actorLocomotion, from, to, {kLift, kForce, true}, *this);
  strike = true;
}

}  // namespace game
