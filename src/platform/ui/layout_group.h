#pragma once
// GridLayoutGroup: places the active children of its element in a grid of equal cells, row by row
// from the top-left corner (shop tiles). constraintCount fixes the number of columns; 0 fits as
// many columns as the width allows. One column makes a vertical list. The group overwrites its
// children's anchors (top-left), sizes (the cell size) and anchored positions at every layout.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace engine::ui {

class RectTransform;

class GridLayoutGroup : public Component {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  glm::vec4 padding{0.0f};  // left, top, right, bottom
  int constraintCount = 0;

  // Sets the children's rectangle fields; own is this element's laid-out rectangle.
  void Arrange(const RectTransform& own);

  // The object's rectangle keeps the enabled grid for the layout.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
