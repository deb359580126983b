// Where the interface reads the pointer and projects world points by default: the input module and
// the main camera.
#include "platform/ui/ui_system.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"

namespace engine::ui {

UiSystem::PointerSource UiSystem::DefaultPointerSource() {
  return [] {
    PointerState p;
    p.position = UiPointFromInput(Input::mousePosition());
    p.held = Input::GetMouseButton(0);
    p.pressed = Input::GetMouseButtonDown(0);
    p.released = Input::GetMouseButtonUp(0);
    return p;
  };
}

UiSystem::WorldToScreen UiSystem::DefaultWorldToScreen() {
  return [](glm::vec3 world) -> std::optional<glm::vec3> {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world);
  };
}

}  // namespace engine::ui
