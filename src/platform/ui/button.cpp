/*
 * Turns pointer events and scripted clicks into the two button events, asking IsInteractable
 * afresh before each one, so a lock set between press and release also stops the click.
 */
#include "platform/ui/button.h"

#include "platform/ui/canvas_group.h"

namespace engine::ui {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

Color Button::tint() const {
  if (!IsInteractable()) return disabledColor;
  return _pressed ? pressedColor : Color(1.0f);
}

void Button::Click() {
  if (!IsInteractable()) return;
  onPointerDown.Invoke();
  // Asked again because an onPointerDown listener may have locked or disabled the button.
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  onPointerDown.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
