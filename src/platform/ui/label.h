#pragma once
// Label: a line or block of text inside the element's rectangle, drawn with the DejaVu Sans font
// (or its bold face). fontSize is the line height in canvas units. Without wrapping each line of
// the text ("\n" separates lines) stays on one line even when it overflows the rectangle.
#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/graphic.h"

namespace engine::ui {

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }

  std::string text;  // UTF-8
  float fontSize = 32.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;
  bool bold = false;
  // A drop shadow behind the text (readable over the pitch): offset in canvas units, y down.
  bool shadow = false;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.6f};
  glm::vec2 shadowOffset{2.0f, 2.0f};
};

}  // namespace engine::ui
