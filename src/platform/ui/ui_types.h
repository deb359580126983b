#pragma once
// Small value types shared by the interface module: rectangles in screen pixels, the pointer state
// the canvas reacts to, text alignment.
//
// Coordinates: screen pixels with the origin at the top-left corner and y growing downwards, the
// same as window and pointer events. Anchors and pivots use the same orientation: (0, 0) is the
// top-left corner of the parent rectangle, (1, 1) its bottom-right corner.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The primary pointer as the canvas sees it in one frame (position in screen pixels).
struct PointerState {
  glm::vec2 position{0.0f};
  bool held = false;      // down now
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

using Color = glm::vec4;

}  // namespace engine::ui
