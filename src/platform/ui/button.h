#pragma once
// Button: raises onPointerDown when pressed and onClick when the press is released over it.
// A button that is not interactable (or disabled) is skipped by hit testing and raises nothing; it is
// drawn faded. Listeners are engine Events: replacing one (reassigning its subscription) from inside a
// click is safe, the new listener hears the next click.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_types.h"

namespace engine::ui {

class Button : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  Event<> onPointerDown;
  // Tints multiplied into the element's graphics while pressed or not interactable.
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The calls the scene file wires to onClick and onPointerDown: they last as long as the button.
  std::vector<Subscription> sceneCalls;

  // interactable, active and enabled, and not locked by a canvas group above it.
  bool IsInteractable() const;
  bool pressed() const { return _pressed; }
  Color tint() const;

  // Presses and releases the button at once (tests, scripted input).
  void Click();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnDisable() override { _pressed = false; }
  // Called by the canvas when the press that began on this button ends.
  void EndPress() { _pressed = false; }

 private:
  bool _pressed = false;
};

}  // namespace engine::ui
