#include "game/camera/camera_gear.h"

#include "game/camera/camera_controller.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/timeline.h"
#include "platform/camera/virtual_camera.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"

namespace game {

void CameraGear::Inject(engine::di::Container& container) {
  _cameraController = container.TryResolve<CameraController>();
}

void CameraGear::SetTarget(engine::Transform* target) {
  // A gear that has never been active has not been injected yet.
  if (!_cameraController)
    _cameraController = engine::di::ContainerFor(gameObject()).TryResolve<CameraController>();
  auto* player = _cameraDirector ? _cameraDirector->GetComponent<engine::TimelinePlayer>() : nullptr;
  engine::CameraBrain* brain = _cameraController ? _cameraController->brain() : nullptr;
  if (player && player->playableAsset && brain) {
    // The second output track drives the brain's cuts; a timeline without one is left unbound.
    const auto outputs = player->playableAsset->outputs();
    if (outputs.size() >= 2) player->SetGenericBinding(outputs[1], brain);
  }
  _virtualCamera.clear();
  for (BroadcastingCamera* marker : _broadcastingCameras) {
    auto* camera = marker ? marker->GetComponent<engine::VirtualCamera>() : nullptr;
    if (!camera) continue;
    _virtualCamera.push_back(camera);
    camera->SetFollow(target);
    camera->SetLookAt(target);
  }
}

}  // namespace game
