/*
 * Works out how many pixels one canvas unit covers and, from that, the canvas area in units. Both
 * are computed from the current screen size at each call, so nothing has to be refreshed after a
 * resize. Enabling and disabling a canvas adds it to and removes it from the interface system.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine::ui {

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Blend in log space so that matching half-way between a wide and a tall screen is symmetric.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 2560x720 screen against 1280x720 has logW 1 and logH 0, so a match of 0.5 gives 2^0.5, about
  // 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFor({float(Screen::width()), float(Screen::height())});
}

glm::vec2 Canvas::size() const {
  float s = scaleFactor();
  return glm::vec2(float(Screen::width()), float(Screen::height())) / s;
}

void Canvas::OnEnable() {
  UiSystem::Get().Add(*this);
}

void Canvas::OnDisable() {
  // With no interface system there is no list to leave, so nothing happens.
  if (UiSystem* ui = UiSystem::TryGet()) ui->Remove(*this);
}

RectTransform& Canvas::rectTransform() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  return *rt;
}

}  // namespace engine::ui
