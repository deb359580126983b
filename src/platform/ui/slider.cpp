/*
 * Maps a pointer position to a value, and the value back to the anchors of the fill and handle.
 * Presses and drags pass through SetFromPointer to SetValue, which stores the value, moves the
 * anchors and then notifies. Only anchors along the slider's axis are written, so the parts move
 * on screen with the next layout.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

bool Slider::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Slider::SetValue(float v) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  // Without this return, a drag that stays on one value would raise the event each time.
  if (v == _value) return;
  _value = v;
  // The anchors are updated before listeners run, so they see a slider that matches its value.
  UpdateVisuals();
  onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: from 10 down to 0, value 7 gives -3
  // / -10 = 0.3.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  // In screen orientation (y down): left-to-right and top-to-bottom grow towards +axis.
  bool reverse = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
  int axis = vertical ? 1 : 0;
  // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
  if (fillRect) {
    fillRect->anchorMin[axis] = reverse ? 1.0f - t : 0.0f;
    fillRect->anchorMax[axis] = reverse ? 1.0f : t;
  }
  if (handleRect) {
    float at = reverse ? 1.0f - t : t;
    handleRect->anchorMin[axis] = at;
    handleRect->anchorMax[axis] = at;
  }
}

void Slider::SetFromPointer(glm::vec2 screen) {
  const RectTransform* rt = GetComponent<RectTransform>();
  // Checking laidOut first keeps screenRect from starting a layout in the middle of a pointer
  // event.
  if (!rt || !rt->laidOut()) return;
  const Rect& r = rt->screenRect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
  int axis = vertical ? 1 : 0;
  float extent = r.max[axis] - r.min[axis];
  if (extent <= 0.0f) return;
  float t = std::clamp((screen[axis] - r.min[axis]) / extent, 0.0f, 1.0f);
  if (reverse) t = 1.0f - t;
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnEnable() {
  if (RectTransform* rt = GetComponent<RectTransform>()) rt->_slider = this;
}

void Slider::OnDisable() {
  // The rectangle may already hold another slider, which must stay registered.
  if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->_slider == this) rt->_slider = nullptr;
}

}  // namespace engine::ui
