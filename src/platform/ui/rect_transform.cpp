/*
 * Turns anchors, pivot and canvas-unit sizes into a pixel rectangle and caches the result. The
 * layout pushes its inputs in through ApplyLayout or SetCanvasRect; the getters go through Fresh,
 * which runs a layout first if enabling has cleared the cache. A public field changed after that
 * reaches the getters only with the next layout, whereas SetPosition also patches the cached
 * rectangle.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace engine::ui {

void RectTransform::StretchToParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  sizeDelta = {0.0f, 0.0f};
  anchoredPosition = {0.0f, 0.0f};
}

// The scan finds a slider or grid that was enabled before this rectangle; a Slider enabled later
// stores itself from its own OnEnable.
void RectTransform::OnEnable() {
  _laidOut = false;
  for (int i = 0; i < gameObject().componentCount(); ++i) {
    Component* c = gameObject().GetComponentAt(i);
    if (!c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<Slider*>(c)) _slider = s;
    if (auto* g = dynamic_cast<GridLayoutGroup*>(c)) _grid = g;
  }
}

const RectTransform& RectTransform::Fresh() const {
  // Laying out is not a change of the rectangle's settings, only of what is derived from them.
  if (!_laidOut) LayoutBranch(const_cast<RectTransform&>(*this));
  return *this;
}

glm::vec2 RectTransform::size() const {
  Fresh();
  // Both scales are divided back out: 100 px at unit scale 2 and own scale 0.5 is a size of 100. A
  // zero scale yields 0 instead of a division by zero.
  glm::vec2 s = _unitScale * _ownScale;
  glm::vec2 px = _screenRect.size();
  return {s.x != 0.0f ? px.x / s.x : 0.0f, s.y != 0.0f ? px.y / s.y : 0.0f};
}

void RectTransform::SetPosition(glm::vec2 screenPixels) {
  Fresh();
  glm::vec2 delta = screenPixels - _pivotScreen;
  if (_unitScale.x != 0.0f) anchoredPosition.x += delta.x / _unitScale.x;
  if (_unitScale.y != 0.0f) anchoredPosition.y += delta.y / _unitScale.y;
  // Keep the getters consistent until the next layout.
  _pivotScreen = screenPixels;
  _screenRect.min += delta;
  _screenRect.max += delta;
}

glm::vec2 RectTransform::localPosition() const {
  Fresh();
  glm::vec2 d = _pivotScreen - _parentPivot;
  return {_unitScale.x != 0.0f ? d.x / _unitScale.x : 0.0f, _unitScale.y != 0.0f ? d.y / _unitScale.y : 0.0f};
}

void RectTransform::SetLocalPosition(glm::vec2 local) {
  // _parentPivot and _unitScale are read before SetPosition makes its own Fresh call, so they must
  // be current here.
  Fresh();
  SetPosition(_parentPivot + local * _unitScale);
}

glm::vec2 RectTransform::ApplyLayout(const Rect& parent, glm::vec2 parentPivot, glm::vec2 unitScale,
                                     Canvas* canvas) {
  _parentRect = parent;
  _parentPivot = parentPivot;
  _unitScale = unitScale;
  _canvas = canvas;
  glm::vec3 ls = gameObject().transform().localScale();
  _ownScale = {ls.x, ls.y};

  // On one axis, with a parent from 0 to 800, anchors and pivot 0.5, sizeDelta 100,
  // anchoredPosition 10, unit scale 2 and own scale 0.5: the area is the point 400, sizePx 200,
  // the pivot 420, the scaled size 100 and the rectangle 370 to 470. Children get scale 1.
  glm::vec2 areaMin = parent.min + anchorMin * parent.size();
  glm::vec2 areaMax = parent.min + anchorMax * parent.size();
  glm::vec2 sizePx = (areaMax - areaMin) + sizeDelta * unitScale;
  _pivotScreen = areaMin + (areaMax - areaMin) * pivot + anchoredPosition * unitScale;
  glm::vec2 scaled = sizePx * _ownScale;
  _screenRect.min = _pivotScreen - scaled * pivot;
  _screenRect.max = _screenRect.min + scaled;
  _laidOut = true;
  return unitScale * _ownScale;
}

void RectTransform::SetCanvasRect(const Rect& rect, glm::vec2 unitScale, Canvas* canvas) {
  _parentRect = rect;
  _screenRect = rect;
  _unitScale = unitScale;
  _ownScale = {1.0f, 1.0f};
  _pivotScreen = rect.min + rect.size() * pivot;
  // With both pivots equal, localPosition of the canvas is zero.
  _parentPivot = _pivotScreen;
  _canvas = canvas;
  _laidOut = true;
}

}  // namespace engine::ui
