#pragma once
// Interface layout: places the rectangles of a canvas' active elements inside their parents, top
// down (grids arrange their children, sliders place their fill, before those are placed).
// The interface system lays every canvas out each frame; a rectangle read before its first layout
// lays out its own branch at once (LayoutBranch), so its size is known as soon as it exists in an
// active canvas, for example in the enable hook of a component next to it.
namespace engine::ui {

class Canvas;
class RectTransform;

void LayoutCanvas(Canvas& canvas);
// Lays out the rectangles from the element's root canvas down to the element. False (and nothing
// laid out) when the element is inactive or in no enabled canvas.
bool LayoutBranch(RectTransform& element);

}  // namespace engine::ui
