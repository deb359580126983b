/*
 * Pairs the name of each camera component with its C++ type in the engine's registry. Where a
 * reader lambda is given, it ties field names to members; the other types are registered by name
 * alone. The members left out of the readers hold run-time state that the components work out
 * themselves.
 */
#include "game/camera/camera_components.h"

#include "game/camera/camera_controller.h"
#include "game/camera/camera_gear.h"
#include "game/camera/cameras_gear_controller.h"
#include "game/camera/ui_camera_binding.h"
#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/component_registry.h"

namespace game {

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
  registry.Register<CameraController>("CameraController", [](engine::FieldReader& f, CameraController& c) {
    f.Field("Camera", c.Camera);
    f.Field("cameraTarget", c.cameraTarget);
    f.Field("_virtualCamera", c._virtualCamera);
    f.Field("side", c.side);
  });
  registry.Register<BroadcastingCamera>("BroadcastingCamera");
  registry.Register<CameraDirector>("CameraDirector");
  registry.Register<CameraGear>("CameraGear", [](engine::FieldReader& f, CameraGear& c) {
    // _virtualCamera is not read here, because SetTarget clears it and refills it from these
    // markers.
    f.Field("_broadcastingCameras", c._broadcastingCameras);
    f.Field("_cameraDirector", c._cameraDirector);
  });
  registry.Register<CamerasGearController>("CamerasGearController",
                                           [](engine::FieldReader& f, CamerasGearController& c) {
                                             f.Field("_cameraGears", c._cameraGears);
                                             // shuffledArray and i are left out: OnFirstFrame
                                             // builds the order, and SwitchCamera moves i along
                                             // it.
                                             f.Field("target", c.target);
                                           });
  registry.Register<UIGetCamera>("UIGetCamera");
  registry.Register<UISetCamera>("UISetCamera");
}

}  // namespace game
