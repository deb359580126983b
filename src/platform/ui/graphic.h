#pragma once
// Graphic: the base of everything a canvas draws (images, labels). It has a colour (multiplied with
// the picture) and a raycast-target flag: only raycast targets are found by pointer hit testing.
#include "platform/core/component.h"
#include "platform/ui/ui_types.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
 public:
  Color color{1.0f};
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
};

}  // namespace engine::ui
