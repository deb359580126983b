#pragma once
// Image: a sprite (or a plain rectangle without one) stretched over the element's rectangle.
//   Simple   the whole sprite
//   Sliced   9-slice: the sprite's borders keep their size, the middle stretches (rounded buttons)
//   Filled   only fillAmount (0..1) of the sprite is drawn: Horizontal and Vertical bars grow from
//            fillOrigin (0: left / bottom, 1: right / top); Radial360 rings and pies sweep from the
//            top (fillOrigin 0) clockwise or counter-clockwise
#include <memory>
#include <string>

#include "platform/ui/graphic.h"

namespace engine::ui {

struct Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<const Sprite> sprite;  // null: a plain rectangle in the image's colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  // Looks the sprite up by name (built-in or a PNG under the assets folder); empty name clears it.
  void SetSprite(const std::string& name);
};

}  // namespace engine::ui
