#pragma once
// VirtualCamera: a camera pose the brain can make live. It holds no view of its own: the brain on the
// main camera copies the pose and lens of the live virtual camera (or a blend of two) to that camera.
//
// Pipeline, run by the brain each frame for the virtual cameras it shows:
//   body (position):  None          the virtual camera's own object position
//                     FramingBody   follow target + trackedObjectOffset (world axes), seen at
//                                   (screenX, screenY) from cameraDistance along the camera's
//                                   forward axis (the object's rotation as last set from outside
//                                   the camera system), damped per camera-local axis
//   aim (rotation):   None          the virtual camera's own object rotation
//                     Composer      turns the camera so the look-at target + trackedObjectOffset sits
//                                   at (screenX, screenY), damped horizontally and vertically
//   lens:             field of view (widened on narrow views, see LensSettings) and clip planes,
//                     copied to the main camera
// Screen positions are viewport fractions, (0.5, 0.5) the centre, y growing downwards. Damping values
// are seconds to cover 99 % of the way (0 snaps). A body or aim stage writes its result back to the
// object; a rotation set on the object from outside (a scene, a tween of the camera object's
// rotation) becomes the body's new basis, while the aim's own result never does, so body and aim do
// not feed each other. The virtual camera may sit on the main camera's object.
//
// Among enabled virtual cameras the one with the highest priority is live; on a tie, the one enabled
// (or prioritised) most recently.
#include "platform/camera/camera_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

enum class BodyMode { None, FramingBody };
enum class AimMode { None, Composer };

// A screen point of a stage on a portrait view (9:16 and narrower); views between the lens's
// fitAspect and portrait blend from (screenX, screenY) towards it. Unset: the same point everywhere.
struct PortraitScreen {
  bool set = false;
  float screenX = 0.5f, screenY = 0.5f;
};

struct FramingBody {
  glm::vec3 trackedObjectOffset{0.0f};
  float cameraDistance = 10.0f;
  float xDamping = 1.0f, yDamping = 1.0f, zDamping = 1.0f;
  float screenX = 0.5f, screenY = 0.5f;
  PortraitScreen portrait;
  float portraitPitch = 0.0f;  // degrees the camera orbits up round the target on a portrait view
};

struct Composer {
  glm::vec3 trackedObjectOffset{0.0f};
  float screenX = 0.5f, screenY = 0.5f;
  float horizontalDamping = 0.5f, verticalDamping = 0.5f;
  PortraitScreen portrait;
};

class VirtualCamera : public Component {
 public:
  int priority = 10;
  LensSettings lens;
  BodyMode bodyMode = BodyMode::FramingBody;
  AimMode aimMode = AimMode::Composer;
  FramingBody body;
  Composer composer;
  // How much of the narrow-view adaptation applies (the lens's horizontal fit, the portrait screen
  // points and pitch): 1 all of it, 0 none (the landscape view, cut to the narrow screen).
  float portraitAdaptation = 1.0f;

  Transform* follow() const;
  Transform* lookAt() const;
  void SetFollow(Transform* target);
  void SetLookAt(Transform* target);

  // Makes this camera the most recently activated among those of its priority.
  void Prioritize();
  long long activationStamp() const { return _activationStamp; }
  bool isLive() const;  // live on some brain (or being blended in)

  // Computes this frame's state for a view of the given aspect; dt <= 0 (or a first update) snaps
  // past the damping. Called by the brain; tests may call it directly.
  const CameraState& UpdateState(float dt, float aspect);
  const CameraState& state() const { return _state; }
  // Forgets the damped history, so the next update snaps (used when the camera goes live by a cut).
  void ResetDamping() { _hasPrevious = false; }
  // The brain wrote this rotation to the object (a virtual camera on the camera's own object): not a
  // change from outside.
  void NoteWrittenRotation(glm::quat rotation) { _observed = rotation; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<GameObject> _follow, _lookAt;
  CameraState _state;
  bool _hasPrevious = false;
  bool _hasBasis = false;
  glm::quat _basis{1, 0, 0, 0};
  glm::quat _observed{1, 0, 0, 0};
  long long _activationStamp = 0;
};

}  // namespace engine
