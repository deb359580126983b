// Where the interface reads the pointer and projects world points by default: the input module and
// the main camera, when those modules are part of the build.
#include "platform/ui/ui_system.h"

#if SOCCER_HAS_PLATFORM_INPUT
#include "platform/input/input.h"
#endif
#if SOCCER_HAS_PLATFORM_CAMERA
#include "platform/camera/camera.h"
#endif

namespace engine::ui {

UiSystem::PointerSource UiSystem::DefaultPointerSource() {
#if SOCCER_HAS_PLATFORM_INPUT
  return [] {
    PointerState p;
    p.position = UiPointFromInput(Input::mousePosition());
    p.held = Input::GetMouseButton(0);
    p.pressed = Input::GetMouseButtonDown(0);
    p.released = Input::GetMouseButtonUp(0);
    return p;
  };
#else
  return {};
#endif
}

UiSystem::WorldToScreen UiSystem::DefaultWorldToScreen() {
#if SOCCER_HAS_PLATFORM_CAMERA
  return [](glm::vec3 world) -> std::optional<glm::vec3> {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world);
  };
#else
  return {};
#endif
}

}  // namespace engine::ui
