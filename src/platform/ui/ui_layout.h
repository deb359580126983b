#pragma once
// Interface layout: places the rectangles of a canvas' active elements inside their parents, top
// down (grids arrange their children, sliders place their fill, before those are placed).
// The interface system lays every canvas out each frame; a rectangle read before its first layout
// lays out its own branch at once (LayoutBranch), so its size is known as soon as it exists in an
// active canvas, for example in the enable hook of a component next to it.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/ui_types.h"

namespace engine::ui {

class Canvas;
class CanvasScaler;
class RectTransform;

void LayoutCanvas(Canvas& canvas);
// Lays out the rectangles from the element's root canvas down to the element. False (and nothing
// laid out) when the element is inactive or in no enabled canvas.
bool LayoutBranch(RectTransform& element);

// The frame an element's children are laid out in: its rectangle and pivot (pixels) and the pixels
// per canvas unit below it.
struct LayoutFrame {
  Rect rect;
  glm::vec2 pivot{0.0f};
  glm::vec2 scale{1.0f};
};

// One canvas laid out from a list of its active elements in walking order, each with the element
// whose frame it is laid out in. Finding each object's rectangle costs more than placing it, so the
// list is walked out of the object tree only when the tree changed since
// (GameObject::structureChangeCount); the rectangles are placed afresh at every layout, in the same
// order as LayoutCanvas places them.
class CanvasLayout {
 public:
  void Run(Canvas& canvas);

 private:
  struct Step {
    RectTransform* element;
    int parent;  // index of the step whose frame it is laid out in; -1: the canvas
  };
  void Plan(Canvas& canvas);

  Canvas* _canvas = nullptr;
  RectTransform* _rect = nullptr;  // the canvas' own
  const CanvasScaler* _scaler = nullptr;
  uint64_t _plannedAt = ~0ull;
  std::vector<Step> _steps;
  std::vector<LayoutFrame> _frames;
};

}  // namespace engine::ui
