#pragma once
// WorldFollower: keeps an interface element at the screen point of a world position (overhead
// displays). Late in every frame, after the cameras have moved, the canvas projects the target's
// position plus worldOffset through the main camera and moves the element's pivot there (plus
// screenOffset pixels). While the point is behind the camera or there is no camera the element and
// its children are not drawn (when hideWhenBehind is set).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class WorldFollower : public Component {
 public:
  Handle<GameObject> target;
  glm::vec3 worldOffset{0.0f};
  glm::vec2 screenOffset{0.0f};
  bool hideWhenBehind = true;

  bool visible() const { return _visible; }
  void SetVisible(bool v) { _visible = v; }

  // Enabled followers are listed in the interface system.
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _visible = true;
};

}  // namespace engine::ui
