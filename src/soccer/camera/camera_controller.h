#pragma once
// CameraController: the camera rig of the combat scene. This is the start of the class. Until the
// engine's virtual cameras exist, the play camera's follow and look-at targets are held here as weak
// handles to the target objects; the rig hands them to its virtual camera once there is one.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class CameraController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> followTarget;
  engine::Handle<engine::GameObject> lookAtTarget;

  // Points the play camera at target (both follow and look-at).
  void SetPlayCameraTargets(engine::Transform& target);
};

}  // namespace game
