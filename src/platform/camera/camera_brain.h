#pragma once
// CameraBrain: sits on the main camera and shows the live virtual camera through it.
//
// Each update it picks the live virtual camera (a timeline camera clip bound to this brain first,
// else the highest priority among enabled ones, the most recently activated on a tie), blends from
// the previous one when the choice changes (defaultBlend; a cut when the brain had nothing live yet),
// and writes the result to its camera's transform and lens.
//
// When it runs: updateMethod LateUpdate (the default) updates in the late phase of the frame, after
// every component's OnLateUpdate and after the late-phase tweens (CameraSystem::OnLatePhase, Order
// 50), so targets moved anywhere in the frame are seen the same frame. PhysicsStep updates once per
// physics step instead, for targets moved only by physics.
#include <vector>

#include "platform/camera/camera_blend.h"
#include "platform/camera/camera_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class VirtualCamera;
class TimelinePlayer;
class Camera;

enum class BrainUpdateMethod { LateUpdate, PhysicsStep };

class CameraBrain : public Component {
 public:
  CameraBlend defaultBlend;
  BrainUpdateMethod updateMethod = BrainUpdateMethod::LateUpdate;
  bool ignoreTimeScale = false;  // damping and blends on unscaled time

  VirtualCamera* ActiveVirtualCamera() const { return _active.get(); }
  bool IsBlending() const { return _blending; }
  float blendProgress() const;  // 0..1 while blending, 1 otherwise
  const CameraState& outputState() const { return _output; }

  // One update with an explicit time step (CameraSystem calls it; tests may too).
  void ManualUpdate(float dt);

  // Timeline players whose tracks are bound to this brain (TimelinePlayer::SetGenericBinding).
  void AddDriver(TimelinePlayer* player);
  void RemoveDriver(TimelinePlayer* player);

  void OnEnable() override;
  void OnDisable() override;

 private:
  VirtualCamera* ChooseLive() const;
  void Apply(const CameraState& state);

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
};

}  // namespace engine
