#pragma once
// Canvas: the root of a tree of interface elements drawn over the 3D view.
// Canvases are drawn in ascending sortingOrder (then in the order they were found); the elements of
// one canvas in tree order, so later siblings and children are drawn on top and are hit first.
//
// CanvasScaler (on the canvas object) sets how canvas units map to pixels:
//   ConstantPixelSize      scaleFactor pixels per unit
//   ScaleWithScreenSize    the reference resolution is scaled to the screen, matching its width
//                          (matchWidthOrHeight 0), its height (1) or a blend in between
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode {
  ScreenSpaceOverlay,  // drawn over everything
  ScreenSpaceCamera,   // laid out on the screen of a camera; drawn like an overlay (no depth test)
};

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  std::string worldCamera;  // camera object name for ScreenSpaceCamera (informational)

  // Pixels per canvas unit, from the scaler (1 without one).
  float scaleFactor() const;
  // The canvas area in canvas units (the screen size divided by the scale factor).
  glm::vec2 size() const;
  // The canvas object's rectangle (added when missing); it covers the whole canvas area.
  RectTransform& rectTransform();

  // Enabled canvases are listed in the interface system.
  void OnEnable() override;
  void OnDisable() override;
};

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.0f;

  float ScaleFor(glm::vec2 screenPixels) const;
};

}  // namespace engine::ui
