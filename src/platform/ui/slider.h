#pragma once
// Slider: a value between minValue and maxValue set by pressing and dragging along the element.
// fillRect (optional) is stretched from the start to the value, handleRect (optional) sits at the
// value; both are children laid out by the slider through their anchors.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_events.h"

namespace engine::ui {

class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Event<float> onValueChanged;

  float value() const { return _value; }
  void SetValue(float v);  // clamped; raises onValueChanged when it changes
  float normalizedValue() const;
  bool IsInteractable() const;  // as Button::IsInteractable

  // Places fill and handle for the current value (the canvas calls it before each layout).
  void UpdateVisuals();

  // The object's rectangle keeps the enabled slider for the layout.
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void SetFromPointer(glm::vec2 screen);
  float _value = 0.0f;
};

}  // namespace engine::ui
