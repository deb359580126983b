/*
 * Registers the camera rig with the component registry by name, without a field reader.
 */
#include "soccer/camera/camera_components.h"

#include "platform/core/component_registry.h"
#include "soccer/camera/camera_controller.h"

namespace game {

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
  registry.Register<CameraController>("CameraController");
}

}  // namespace game
