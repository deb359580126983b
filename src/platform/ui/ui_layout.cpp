#include "platform/ui/ui_layout.h"

#include <array>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace engine::ui {
namespace {

// The canvas' own rectangle covers the screen; its scaler (if any) gives the pixels per unit.
LayoutFrame CanvasFrame(Canvas& canvas, RectTransform& rt, const CanvasScaler* scaler) {
  const Rect whole{{0.0f, 0.0f}, {float(Screen::width()), float(Screen::height())}};
  const glm::vec2 scale(scaler && scaler->enabled() ? scaler->ScaleFor(whole.size()) : 1.0f);
  rt.SetCanvasRect(whole, scale, &canvas);
  return {whole, rt.position(), scale};
}

LayoutFrame CanvasFrame(Canvas& canvas) {
  return CanvasFrame(canvas, canvas.rectTransform(), canvas.GetComponent<CanvasScaler>());
}

LayoutFrame LayoutElement(RectTransform& rt, const LayoutFrame& parent, Canvas* canvas) {
  if (Slider* slider = rt.slider()) slider->UpdateVisuals();
  LayoutFrame next;
  next.scale = rt.ApplyLayout(parent.rect, parent.pivot, parent.scale, canvas);
  next.rect = rt.screenRect();
  next.pivot = rt.position();
  if (GridLayoutGroup* grid = rt.grid()) grid->Arrange(rt);
  return next;
}

// Objects without a rectangle are walked through with their parent's frame.
void LayoutChildren(GameObject& object, const LayoutFrame& frame, Canvas* canvas) {
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeInHierarchy()) continue;
    RectTransform* rt = child.GetComponent<RectTransform>();
    LayoutChildren(child, rt ? LayoutElement(*rt, frame, canvas) : frame, canvas);
  }
}

}  // namespace

void CanvasLayout::Plan(Canvas& canvas) {
  _canvas = &canvas;
  _rect = &canvas.rectTransform();  // may add the rectangle: before the tree's count is taken
  _scaler = canvas.GetComponent<CanvasScaler>();
  _plannedAt = GameObject::structureChangeCount();
  _steps.clear();
  // Depth first in child order, as LayoutChildren walks; objects without a rectangle pass their
  // parent's frame on.
  auto walk = [this](auto& self, GameObject& object, int frame) -> void {
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      GameObject& child = t.GetChild(i)->gameObject();
      if (!child.activeInHierarchy()) continue;
      int childFrame = frame;
      if (RectTransform* rt = child.GetComponent<RectTransform>()) {
        childFrame = int(_steps.size());
        _steps.push_back({rt, frame});
      }
      self(self, child, childFrame);
    }
  };
  walk(walk, canvas.gameObject(), -1);
  _frames.resize(_steps.size());
}

void CanvasLayout::Run(Canvas& canvas) {
  if (_canvas != &canvas || _plannedAt != GameObject::structureChangeCount()) Plan(canvas);
  const LayoutFrame root = CanvasFrame(canvas, *_rect, _scaler);
  for (size_t i = 0; i < _steps.size(); ++i) {
    const Step& step = _steps[i];
    _frames[i] = LayoutElement(*step.element, step.parent < 0 ? root : _frames[size_t(step.parent)], &canvas);
  }
}

void LayoutCanvas(Canvas& canvas) {
  LayoutChildren(canvas.gameObject(), CanvasFrame(canvas), &canvas);
}

bool LayoutBranch(RectTransform& element) {
  // The rectangles from the element up, and how many of them lie below the topmost enabled canvas.
  constexpr int kMaxDepth = 64;
  std::array<RectTransform*, kMaxDepth> chain{};
  int count = 0, below = 0;
  Canvas* root = nullptr;
  for (Transform* t = &element.transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (!o.activeInHierarchy()) return false;
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->enabled()) {
      root = c;
      below = count;
    }
    if (RectTransform* rt = o.GetComponent<RectTransform>()) {
      if (count == kMaxDepth) return false;
      chain[size_t(count++)] = rt;
    }
  }
  if (!root) return false;
  LayoutFrame frame = CanvasFrame(*root);
  for (int i = below - 1; i >= 0; --i) frame = LayoutElement(*chain[size_t(i)], frame, root);
  return true;
}

}  // namespace engine::ui
