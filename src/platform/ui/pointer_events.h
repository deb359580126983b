#pragma once
// Pointer event handlers. A component that implements one of these interfaces receives the event
// when the pointer acts on its object's element or on an element below it in the hierarchy that has
// no handler of its own (the event goes to the nearest object up the tree with a handler).
//
//   down   the pointer went down over the element
//   up     the pointer that went down over the element went up (anywhere)
//   click  ... and went up over the same element
//   drag   every frame the pointer moves while held after going down over the element
#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  glm::vec2 delta{0.0f};          // movement since the last frame
  GameObject* hit = nullptr;      // the element under the pointer when the event was raised
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
