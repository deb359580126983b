#pragma once
// CameraController: the camera rig of the combat scene. Once the first footballer of the player's
// side registers, the play virtual camera follows cameraTarget, which the rig keeps each frame on
// the pitch's centre line at the depth of the rearmost footballer of that side (unless
// overrideTarget), and after a loss at the ball's depth when it lies further back (up to
// kLossFallBack), so the defender running off with it stays in view with the side. ZoomIn is the strike zoom:
// over 1 s of real time the play virtual camera closes in and swings to `side`. Every change is made on the
// virtual camera; the brain owns the camera.
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/soccer/match_ports.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Camera;
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace game {

class InputManager;
class PlayersManager;
class IDamageData;
class SoccerController;

class CameraController : public engine::Component, public ICameraRig {
 public:
  // The strike zoom's end values.
  static constexpr float kZoomSeconds = 1.0f;
  static constexpr float kZoomOffset[3] = {1.32f, 0.52f, -0.48f};  // framing offset; x times side
  static constexpr float kZoomDistance = 3.4f;
  static constexpr float kZoomFieldOfView = 65.0f;
  static constexpr float kZoomYaw = -13.71f;  // degrees about the vertical, times side
  // How soon, in the zoom, a portrait screen's own run-up view gives way to the shooter's view.
  static constexpr float kPortraitGivesWaySeconds = 0.0f;
  static constexpr float kSideThreshold = 2.0f;  // shooter's distance off the centre line that sets side
  // The shake of CameraJittering.
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeMagnitude = 0.1f;
  // After a loss: how far behind the side's rearmost footballer the camera follows the ball.
  static constexpr float kLossFallBack = 12.0f;

  engine::Camera* Camera = nullptr;                 // the main camera, with the brain; set in the scene
  engine::GameObject* cameraTarget = nullptr;       // what the play virtual camera follows
  engine::VirtualCamera* _virtualCamera = nullptr;  // the play virtual camera; default: on Camera's object
  bool overrideTarget = false;                      // the per-frame follow leaves cameraTarget alone
  float side = 1.0f;                                // 1 or -1: the side the strike zoom swings to
  glm::vec2 moveVector{0.0f};                       // the last steering vector of the input hub
  bool enable = false;                              // following

  void SetMoveVector(glm::vec2 vector) { moveVector = vector; }
  // Puts the target on the shooter for the rest of the attempt: pulled 2 units towards the centre
  // line when the shooter is more than 2 units off it, with `side` set to the shooter's side then.
  void SetStrikeTarget(glm::vec3 shooterPosition) override;
  void ZoomIn() override;
  // Back to a wide lens (19.5 degrees) and the scene's framing over 2 s of real time.
  void ZoomOut();
  // A short shake of the view through the brain, unless one is running (hitData is not read).
  void CameraJittering(const IDamageData* hitData = nullptr);
  bool isShake() const;

  engine::CameraBrain* brain() const { return _brain; }

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void Activate();

  InputManager* _inputManager = nullptr;
  PlayersManager* _playersManager = nullptr;
  engine::Handle<SoccerController> _rules;  // the match: its ball and its loss
  engine::CameraBrain* _brain = nullptr;
  bool _framingLoss = false;
  bool _activated = false;  // the activation ran (it runs once)
  engine::Subscription _moveVector;
  glm::vec3 _sceneOffset{0.0f};
  float _sceneDistance = 0.0f;
};

}  // namespace game
