/*
 * Points the camera's look-at and follow targets at one object, held by handle.
 */
#include "soccer/camera/camera_controller.h"

#include "platform/core/game_object.h"

namespace game {

void CameraController::SetPlayCameraTargets(engine::Transform& target) {
  lookAtTarget = target.gameObject().handle();
  followTarget = target.gameObject().handle();
}

}  // namespace game
