/*
 * Hands the rig's camera to a canvas by the name of the camera's object, not by pointer.
 */
#include "game/camera/ui_camera_binding.h"

#include "game/camera/camera_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "platform/ui/canvas.h"

namespace game {

void UIGetCamera::Inject(engine::di::Container& container) {
  _cameraController = container.TryResolve<CameraController>();
}

// Inject has to run first: without a controller, its Camera or a canvas, nothing is set.
void UIGetCamera::OnCreate() {
  auto* canvas = GetComponent<engine::ui::Canvas>();
  if (!canvas || !_cameraController || !_cameraController->Camera) return;
  canvas->worldCamera = _cameraController->Camera->gameObject().name;
}

}  // namespace game
