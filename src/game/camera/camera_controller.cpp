/*
 * Steers the play camera by moving cameraTarget and tweening the virtual camera's settings.
 * OnFirstFrame finds the brain and virtual camera, saves the scene's framing and waits for a
 * footballer; Activate then turns on the follow that OnUpdate does each frame. SetStrikeTarget
 * stops that follow and picks `side`, which ZoomIn reads, so it has to come first. ZoomOut relies
 * on the framing saved in OnFirstFrame.
 */
#include "game/camera/camera_controller.h"

#include <limits>

#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "game/input/input_manager.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_tweens.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"

namespace game {

namespace {
constexpr float kZoomOutFieldOfView = 19.5f;
constexpr float kZoomOutSeconds = 2.0f;
}  // namespace

void CameraController::Inject(engine::di::Container& container) {
  _inputManager = container.TryResolve<InputManager>();
  _playersManager = container.TryResolve<PlayersManager>();
  // _rules is assigned only when the lookup succeeds, so a failed lookup leaves the handle as it
  // was.
  if (auto* rules = container.TryResolve<SoccerController>()) _rules = rules;
}

void CameraController::OnFirstFrame() {
  // Following stays off until Activate. This has to precede the Activate call at the end of this
  // method, or it would undo it.
  enable = false;
  if (Camera) {
    _brain = Camera->GetComponent<engine::CameraBrain>();
    // A virtual camera set in the scene wins; the one on Camera's object is only a fallback.
    if (!_virtualCamera) _virtualCamera = Camera->GetComponent<engine::VirtualCamera>();
  }
  if (_virtualCamera) {
    // Saved before any zoom changes them, since ZoomOut tweens back to these two values.
    _sceneOffset = _virtualCamera->body.trackedObjectOffset;
    _sceneDistance = _virtualCamera->body.cameraDistance;
  }
  if (_rules) WhileEnabled(_rules->Defeat.Subscribe([this] { _framingLoss = true; }));
  if (!_playersManager) _playersManager = PlayersManager::Instance();
  if (!_playersManager) return;
  WhileEnabled(_playersManager->MainPlayerRegisteredEvent.Subscribe([this](IPlayerControl*) { Activate(); }));
  // Covers a footballer that registered before the subscription above existed. Both paths may
  // fire, and the _activated check in Activate makes the second call do nothing.
  if (!_playersManager->mainPlayer.empty()) Activate();
}

void CameraController::Activate() {
  if (_activated) return;
  _activated = true;
  enable = true;
  if (_virtualCamera && cameraTarget) _virtualCamera->SetFollow(&cameraTarget->transform());
  if (_inputManager)
    _moveVector = _inputManager->EmitVector.Subscribe([this](glm::vec2 v) { SetMoveVector(v); });
}

void CameraController::OnUpdate() {
  // Read before the checks below, so the key zooms even while following is off or overridden.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ZoomIn();
  if (!enable || overrideTarget || !cameraTarget || !_playersManager) return;
  // Infinity marks that no footballer has been found; an empty list or one of nulls leaves it
  // untouched and the target stays where it is.
  float rearmost = std::numeric_limits<float>::infinity();
  for (IPlayerControl* footballer : _playersManager->mainPlayer)
    if (footballer) rearmost = std::min(rearmost, footballer->transform().position().z);
  if (rearmost == std::numeric_limits<float>::infinity()) return;
  // After a loss the ball runs the other way with a defender: the camera falls back with it so the
  // play stays in view, but no further than the team can still be seen ahead.
  if (_framingLoss)
    if (ISoccerBall* ball = _rules ? _rules->soccerBall() : nullptr)
      rearmost = std::max(std::min(rearmost, ball->transform().position().z), rearmost - kLossFallBack);
  // With the rearmost footballer at z 30 and the ball at z 10 after a loss, min gives 10 and the
  // 12-unit limit raises it to 18. A ball at z 35 leaves 30.
  cameraTarget->transform().SetPosition({0.0f, 0.0f, rearmost});
}

void CameraController::SetStrikeTarget(glm::vec3 shooter) {
  // Without this the next OnUpdate would move the target back to the centre line.
  overrideTarget = true;
  // A shooter at x -5 gives side -1 and a target at x -3. At x 1.5 neither branch runs: x is kept
  // and side holds its earlier value.
  if (shooter.x < -kSideThreshold) {
    side = -1.0f;
    shooter.x += kSideThreshold;
  } else if (shooter.x > kSideThreshold) {
    side = 1.0f;
    shooter.x -= kSideThreshold;
  }
  if (cameraTarget) cameraTarget->transform().SetPosition(shooter);
}

void CameraController::ZoomIn() {
  if (_brain) _brain->updateMethod = engine::BrainUpdateMethod::LateUpdate;
  if (!_virtualCamera) return;
  engine::VirtualCamera& play = *_virtualCamera;
  // Only x is mirrored: side -1 gives (-1.32, 0.52, -0.48), and the yaw below becomes +13.71
  // degrees to match.
  const glm::vec3 offset(kZoomOffset[0] * side, kZoomOffset[1], kZoomOffset[2]);
  engine::CameraTweens::FramingOffset(play, offset, kZoomSeconds)->SetRealTime();
  engine::CameraTweens::CameraDistance(play, kZoomDistance, kZoomSeconds)->SetRealTime();
  engine::CameraTweens::FieldOfView(play, kZoomFieldOfView, kZoomSeconds)->SetRealTime();
  // On a portrait view the run-up's wider, steeper look at the pitch gives way to the shooter's
  // own view of the goal, the same on every screen shape.
  engine::CameraTweens::PortraitAdaptation(play, 0.0f, kPortraitGivesWaySeconds)->SetRealTime();
  engine::Tweens::LocalRotate(play.transform(), engine::Transform::Euler({0.0f, kZoomYaw * side, 0.0f}),
                              kZoomSeconds)
      ->SetRealTime();
}

void CameraController::ZoomOut() {
  if (!_virtualCamera) return;
  engine::VirtualCamera& play = *_virtualCamera;
  engine::CameraTweens::FramingOffset(play, _sceneOffset, kZoomOutSeconds)
      ->SetEase(engine::Ease::OutSine)
      .SetRealTime();
  engine::CameraTweens::CameraDistance(play, _sceneDistance, kZoomOutSeconds)
      ->SetEase(engine::Ease::OutSine)
      .SetRealTime();
  engine::CameraTweens::FieldOfView(play, kZoomOutFieldOfView, kZoomOutSeconds)
      ->SetEase(engine::Ease::OutSine)
      .SetRealTime();
}

bool CameraController::isShake() const {
  return _brain && _brain->IsShaking();
}

void CameraController::CameraJittering(const IDamageData*) {
  // A running shake is left to finish, so hits in quick succession neither restart nor stack it.
  if (!_brain || _brain->IsShaking()) return;
  engine::CameraShake shake;
  shake.duration = kShakeSeconds;
  shake.magnitude = kShakeMagnitude;
  _brain->Shake(shake);
}

}  // namespace game
