/*
 * Writes grid positions into the child rectangles, and while enabled makes itself known to the
 * rectangle on its own object.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

void GridLayoutGroup::Arrange(const RectTransform& own) {
  int columns = constraintCount;
  if (columns <= 0) {
    float width = own.size().x - padding.x - padding.z;
    // Columns need one gap fewer than cells, so a gap is added to the width first: 320 with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3.
    columns = std::max(1, int(std::floor((width + spacing.x) / std::max(1.0f, cellSize.x + spacing.x))));
  }
  Transform& t = gameObject().transform();
  int index = 0;
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) continue;
    int col = index % columns, row = index / columns;
    glm::vec2 topLeft{padding.x + float(col) * (cellSize.x + spacing.x),
                      padding.y + float(row) * (cellSize.y + spacing.y)};
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->sizeDelta = cellSize;
    // The position is that of the pivot: a pivot of 0.5 in a 100-unit cell lies 50 past the
    // corner.
    rt->anchoredPosition = topLeft + cellSize * rt->pivot;
    // Skipped children do not advance the index, so they leave no hole.
    ++index;
  }
}

void GridLayoutGroup::OnEnable() {
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->_grid = this;
}

void GridLayoutGroup::OnDisable() {
  // Clears the link only if it is still this grid's, leaving another grid's registration alone.
  if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->_grid == this) rt->_grid = nullptr;
}

}  // namespace engine::ui
