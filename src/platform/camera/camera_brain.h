#pragma once
// CameraBrain: sits on the main camera and shows the live virtual camera through it.
//
// Each update it picks the live virtual camera (a timeline camera clip bound to this brain first,
// else the highest priority among enabled ones, the most recently activated on a tie), blends from
// the previous one when the choice changes (defaultBlend; a cut when the brain had nothing live yet),
// and writes the result to its camera's transform and lens.
//
// After blending it adds the running shake (Shake): an offset along the camera's own right and up
// axes, on top of the blended pose, so a shake survives the brain writing the pose every frame. The
// offset is taken off again before the next update, so nothing that reads the camera's position
// (a virtual camera on the camera's own object) sees it twice.
//
// Zooming and shaking the view, the documented way: the brain owns the camera's pose and lens, so
// tween the live virtual camera's lens, framing or rotation (camera_tweens.h), never the Camera's
// fieldOfView or its transform, and shake with CameraBrain::Shake.
//
// When it runs: updateMethod LateUpdate (the default) updates in the late phase of the frame, after
// every component's OnLateUpdate and after the late-phase tweens (CameraSystem::OnLatePhase, Order
// 50), so targets moved anywhere in the frame are seen the same frame. PhysicsStep updates once per
// physics step instead, for targets moved only by physics.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/camera/camera_blend.h"
#include "platform/camera/camera_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class VirtualCamera;
class TimelinePlayer;
class Camera;

enum class BrainUpdateMethod { LateUpdate, PhysicsStep };

// A camera shake: random offsets along the camera's right and up axes, drawn afresh every update
// from the engine's random source. Full strength (up to magnitude, scaled per axis) until
// fadeStart of the duration has passed, then a linear fade to nothing at the end.
struct CameraShake {
  float duration = 0.3f;       // seconds of the brain's time (unscaled with ignoreTimeScale)
  float magnitude = 0.1f;      // largest offset on an axis, world units
  float fadeStart = 0.75f;     // 0..1 of the duration
  glm::vec2 axes{1.0f, 1.0f};  // weight of the right and the up axis
};

class CameraBrain : public Component {
 public:
  CameraBlend defaultBlend;
  BrainUpdateMethod updateMethod = BrainUpdateMethod::LateUpdate;
  bool ignoreTimeScale = false;  // damping and blends on unscaled time

  VirtualCamera* ActiveVirtualCamera() const { return _active.get(); }
  bool IsBlending() const { return _blending; }
  float blendProgress() const;  // 0..1 while blending, 1 otherwise
  const CameraState& outputState() const { return _output; }

  // Starts a shake, replacing one that runs.
  void Shake(const CameraShake& shake);
  void StopShake();
  bool IsShaking() const { return _shaking; }
  glm::vec3 shakeOffset() const { return _shakeOffset; }  // world offset added this update

  // One update with an explicit time step (CameraSystem calls it; tests may too).
  void ManualUpdate(float dt);

  // Timeline players whose tracks are bound to this brain (TimelinePlayer::SetGenericBinding).
  // A bound player is given room among the drivers when it is bound, so that enabling it (which
  // makes it a driver) does not allocate.
  void ReserveDriver();
  void AddDriver(TimelinePlayer* player);
  void RemoveDriver(TimelinePlayer* player);

  void OnEnable() override;
  void OnDisable() override;

 private:
  VirtualCamera* ChooseLive() const;
  void UpdateLive(float dt);
  void Apply(const CameraState& state);
  void RemoveShakeOffset();
  void ApplyShake(float dt);

  Handle<VirtualCamera> _active;
  Handle<VirtualCamera> _from;  // outgoing camera, still tracking while blended out
  CameraState _fromSnapshot;    // used when the outgoing camera is gone or a blend was interrupted
  bool _fromIsSnapshot = false;
  bool _blending = false;
  float _blendElapsed = 0.0f;
  CameraBlend _blend;
  bool _hasOutput = false;
  CameraState _output;
  std::vector<Handle<TimelinePlayer>> _drivers;
  size_t _boundPlayers = 0;
  CameraShake _shake;
  bool _shaking = false;
  float _shakeElapsed = 0.0f;
  glm::vec3 _shakeOffset{0.0f};
};

}  // namespace engine
