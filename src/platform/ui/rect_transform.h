#pragma once
// RectTransform: the rectangle of an interface element, laid out inside its parent's rectangle.
//
//   anchorMin / anchorMax  corners of the anchor area, as fractions of the parent rectangle
//                          ((0, 0) top-left, (1, 1) bottom-right); equal values anchor to a point
//   sizeDelta              size added to the anchor area's size (the whole size when anchored to a point)
//   anchoredPosition       offset of the pivot from its place in the anchor area
//   pivot                  the point of the element that is placed, as a fraction of its own size
// Sizes and offsets are in canvas units; the canvas scaler turns them into pixels. The object's
// transform local scale (x, y) scales the element and its children around the pivot.
//
// The canvas lays its elements out every frame (before pointer events, after late hooks and before
// drawing); the getters read the last layout. A rectangle not laid out since it was enabled lays
// out its branch when first read (ui_layout.h), so its size is known as soon as it exists in an
// active canvas. Screen positions are in pixels, y down.
#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/ui/ui_types.h"

namespace engine::ui {

class Canvas;
class GridLayoutGroup;
class Slider;

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f};

  // Convenience: anchors stretched over the whole parent with no margin.
  void StretchToParent();

  // Results of the last layout.
  const Rect& screenRect() const { return Fresh()._screenRect; }  // pixels, scale included
  glm::vec2 size() const;                                         // canvas units, own scale excluded
  float width() const { return size().x; }
  float height() const { return size().y; }
  glm::vec2 position() const { return Fresh()._pivotScreen; }  // the pivot in screen pixels
  void SetPosition(glm::vec2 screenPixels);  // moves the pivot there (changes anchoredPosition)
  // The pivot relative to the parent's pivot, in canvas units.
  glm::vec2 localPosition() const;
  void SetLocalPosition(glm::vec2 local);
  // Pixels per canvas unit of the parent's space (canvas scale times the ancestors' scales).
  glm::vec2 unitScale() const { return Fresh()._unitScale; }
  Canvas* canvas() const { return Fresh()._canvas; }
  bool laidOut() const { return _laidOut; }
  // Parent rectangle, pixels (the canvas for elements at the top).
  const Rect& parentScreenRect() const { return Fresh()._parentRect; }

  // Lays this element out inside parent (pixels) with unitScale pixels per canvas unit, and returns
  // the scale its children use. Called by the canvas layout.
  glm::vec2 ApplyLayout(const Rect& parent, glm::vec2 parentPivot, glm::vec2 unitScale, Canvas* canvas);
  // The canvas' own rectangle is the whole canvas area.
  void SetCanvasRect(const Rect& rect, glm::vec2 unitScale, Canvas* canvas);

  void OnEnable() override;
  // The enabled slider and grid on this object, which the layout asks to place their parts first
  // (kept by those components, so the layout searches nothing).
  Slider* slider() const { return _slider; }
  GridLayoutGroup* grid() const { return _grid; }

 private:
  // This rectangle, laid out first when it has not been since it was enabled.
  const RectTransform& Fresh() const;

  Rect _screenRect;
  Rect _parentRect;
  glm::vec2 _pivotScreen{0.0f};
  glm::vec2 _parentPivot{0.0f};
  glm::vec2 _unitScale{1.0f};
  glm::vec2 _ownScale{1.0f};
  Canvas* _canvas = nullptr;
  bool _laidOut = false;
  friend class Slider;
  friend class GridLayoutGroup;
  Slider* _slider = nullptr;
  GridLayoutGroup* _grid = nullptr;
};

}  // namespace engine::ui
