/*
 * Runs the interface through a frame: input, followers, drawing. Canvases and followers register
 * themselves in lists, and each pass starts from the root canvases sorted by sorting order.
 * OnInput lays out and turns the pointer state into handler calls, OnLatePhase moves the
 * followers, and OnRender builds the batch and draws it. Raycast and BuildGeometry share the same
 * walk, so the element drawn last is also the one hit first. Both skip rectangles without a
 * layout, so Layout has to run before them.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/world_follower.h"

namespace engine::ui {

namespace {

// What the canvas groups above an element say about it.
// (Whether its controls are interactable is asked by the controls themselves.)
struct GroupState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

// Folds the object's enabled groups into the inherited state, in component order. A parent alpha
// of 0.5 and a group alpha of 0.5 give 0.25; with ignoreParentGroups the state starts over and the
// result is 0.5.
GroupState Apply(const GameObject& object, GroupState state) {
  for (int i = 0; i < object.componentCount(); ++i) {
    const auto* g = dynamic_cast<const CanvasGroup*>(object.GetComponentAt(i));
    if (!g || !g->enabled()) continue;
    if (g->ignoreParentGroups) state = GroupState{};
    state.alpha *= g->alpha;
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
  }
  return state;
}

// Pre-order walk of a canvas' active elements; children after their parent, in sibling order, so the
// visiting order is the drawing order. Objects without a RectTransform are walked through.
// fn(object, groups) returns false to skip the object's children.
template <class Fn>
void Walk(GameObject& object, const GroupState& parent, Fn& fn) {
  if (!object.activeInHierarchy()) return;
  // Each level keeps its own copy, so a group affects its object and the descendants but not the
  // siblings.
  GroupState state = Apply(object, parent);
  if (!fn(object, state)) return;
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), state, fn);
}

// Only an active, enabled follower can hide its object; turning the follower off shows the object
// again.
bool HiddenByFollower(const GameObject& object) {
  const WorldFollower* f = object.GetComponent<WorldFollower>();
  return f && f->isActiveAndEnabled() && !f->visible();
}

// Climbs from the object to the nearest one, itself included, with an active handler of type T.
// This is how a hit on a label inside a button reaches the button. A null object gives null.
template <class T>
GameObject* FindHandlerObject(GameObject* object) {
  for (GameObject* o = object; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (c->isActiveAndEnabled() && dynamic_cast<T*>(c)) return o;
    }
  }
  return nullptr;
}

template <class T, class Fn>
void SendTo(GameObject* object, Fn fn) {
  // The target may have been destroyed or deactivated since the press began, so both cases are
  // ignored here.
  if (!object || !object->activeInHierarchy()) return;
  // By index, without a list of the handlers: a press allocates nothing. A handler added by another
  // during the call is reached too; one removed shifts the rest (the count is read each time).
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* c = object->GetComponentAt(i);
    T* handler = dynamic_cast<T*>(c);
    // The enabled check comes right before each call, so a handler switched off by an earlier one
    // is not called.
    if (handler && c->isActiveAndEnabled()) Engine::Get().Guarded([&] { fn(*handler); });
  }
}

// Raycast passes over an object for which this is true: an earlier hit beneath it stays, and its
// children are still tested.
bool BlocksAsNonInteractable(const GameObject& o) {
  if (const Button* b = o.GetComponent<Button>(); b && b->enabled() && !b->IsInteractable()) return true;
  if (const Slider* s = o.GetComponent<Slider>(); s && s->enabled() && !s->IsInteractable()) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem() : _pointerSource(DefaultPointerSource()), _worldToScreen(DefaultWorldToScreen()) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
  return Engine::Get().GetOrAddSystem<UiSystem>();
}

UiSystem* UiSystem::TryGet() {
  return Engine::HasCurrent() ? Engine::Get().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Add(Canvas& canvas) {
  _canvases.push_back(&canvas);
}
void UiSystem::Remove(Canvas& canvas) {
  std::erase(_canvases, &canvas);
}
void UiSystem::Add(WorldFollower& follower) {
  _followers.push_back(&follower);
}
void UiSystem::Remove(WorldFollower& follower) {
  std::erase(_followers, &follower);
}

void WorldFollower::OnEnable() {
  UiSystem::Get().Add(*this);
}
void WorldFollower::OnDisable() {
  // Disabling must not create the system or require a running engine, hence TryGet here and Get in
  // OnEnable.
  if (UiSystem* ui = UiSystem::TryGet()) ui->Remove(*this);
}

// Rebuilds the shared _roots list and returns a reference to it, so the next call overwrites what
// an earlier caller still holds. With orders 0 and 5 listed, another 0 goes between them.
const std::vector<Canvas*>& UiSystem::Canvases() const {
  _roots.clear();
  for (Canvas* c : _canvases) {
    Transform* parent = c->transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;  // nested: part of its root
    // Insertion keeps the enabling order among equal sorting orders (and allocates nothing).
    auto at = _roots.end();
    while (at != _roots.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
    _roots.insert(at, c);
  }
  return _roots;
}

void UiSystem::Layout() {
  const std::vector<Canvas*>& roots = Canvases();
  // Layouts pair with roots by index and the list never shrinks. When the sorting changes, a slot
  // meets another canvas and CanvasLayout::Run plans again.
  if (_layouts.size() < roots.size()) _layouts.resize(roots.size());
  for (size_t i = 0; i < roots.size(); ++i) _layouts[i].Run(*roots[i]);
}

// Visits everything in drawing order and keeps the last match, which is the topmost element.
GameObject* UiSystem::Raycast(glm::vec2 p) const {
  GameObject* top = nullptr;
  for (Canvas* canvas : Canvases()) {
    auto visit = [&](GameObject& o, const GroupState& group) {
      if (HiddenByFollower(o) || !group.blocksRaycasts) return false;
      const RectTransform* rt = o.GetComponent<RectTransform>();
      // A miss does not end the branch, since children may reach outside their parent's rectangle.
      if (!rt || !rt->laidOut() || !rt->screenRect().Contains(p)) return true;
      if (BlocksAsNonInteractable(o)) return true;
      for (int i = 0; i < o.componentCount(); ++i)
        if (const auto* g = dynamic_cast<const Graphic*>(o.GetComponentAt(i));
            g && g->enabled() && g->raycastTarget) {
          top = &o;
          break;
        }
      return true;
    };
    Walk(canvas->gameObject(), GroupState{}, visit);
  }
  return top;
}

// Handles one pointer sample. Press and release may arrive in the same sample, in which case both
// parts run in this one call.
void UiSystem::ProcessPointer(const PointerState& pointer) {
  PointerEventData data;
  data.position = pointer.position;
  if (pointer.pressed) {
    Layout();
    GameObject* hit = Raycast(pointer.position);
    // Starting afresh drops an earlier press that never saw its release.
    _press = Press{};
    _press.active = true;
    _press.position = _press.last = pointer.position;
    // All four targets are fixed before any handler runs, so a handler that changes the tree
    // cannot redirect the rest of this press.
    _press.down = FindHandlerObject<IPointerDownHandler>(hit);
    _press.up = FindHandlerObject<IPointerUpHandler>(hit);
    _press.click = FindHandlerObject<IPointerClickHandler>(hit);
    _press.drag = FindHandlerObject<IDragHandler>(hit);
    data.pressPosition = pointer.position;
    data.hit = hit;
    SendTo<IPointerDownHandler>(_press.down.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  }
  // Movement and releases without a press in progress end here.
  if (!_press.active) return;
  data.pressPosition = _press.position;
  // Drags go to the object found at the press, even when the pointer has left it. Moving from
  // (100, 50) to (104, 50) sends a delta of (4, 0); a still pointer sends nothing.
  if ((pointer.held || pointer.released) && pointer.position != _press.last && _press.drag) {
    data.delta = pointer.position - _press.last;
    SendTo<IDragHandler>(_press.drag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }
  _press.last = pointer.position;
  if (pointer.released) {
    // The member is cleared before handlers run, so they find no press in progress; the copy keeps
    // the targets for the calls below.
    Press press = _press;
    _press = Press{};
    for (GameObject* o : {press.down.get(), press.click.get()})
      if (o)
        for (Button* b : o->GetComponents<Button>()) b->EndPress();
    SendTo<IPointerUpHandler>(press.up.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The up handlers may have moved or hidden elements, so the click test needs fresh rectangles.
    Layout();
    GameObject* hit = Raycast(pointer.position);
    data.hit = hit;
    GameObject* click = FindHandlerObject<IPointerClickHandler>(hit);
    // A click needs press and release to resolve to the same handler object. Sliding between two
    // children of one button still counts.
    if (click && click == press.click.get())
      SendTo<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

void UiSystem::OnInput() {
  Layout();
  if (_pointerSource) ProcessPointer(_pointerSource());
}

void UiSystem::UpdateFollowers() {
  for (size_t i = 0; i < _followers.size(); ++i) {
    WorldFollower* f = _followers[i];
    RectTransform* rt = f->GetComponent<RectTransform>();
    GameObject* target = f->target.get();
    // Stays empty without a rectangle, target or projection; the element then keeps its last
    // position.
    std::optional<glm::vec3> screen;
    if (rt && target && _worldToScreen)
      screen = _worldToScreen(target->transform().position() + f->worldOffset);
    bool inFront = screen && screen->z > 0.0f;
    // Positive depth counts as in front. With hideWhenBehind off, the element stays visible even
    // when there is no screen point.
    f->SetVisible(inFront || !f->hideWhenBehind);
    if (rt && screen) rt->SetPosition(glm::vec2(screen->x, screen->y) + f->screenOffset);
  }
}

void UiSystem::OnLatePhase() {
  // Followers need their parents' rectangles as this frame left them. Without followers nothing
  // reads a layout before the next frame's input pass (drawing lays out by itself).
  if (_followers.empty()) return;
  Layout();
  UpdateFollowers();
}

// Refills the batch from the current layout. It clears first, so BuildBatch can run it twice in a
// frame.
void UiSystem::BuildGeometry() {
  _batch.Clear();
  for (Canvas* canvas : Canvases()) {
    auto visit = [&](GameObject& o, const GroupState& group) {
      if (HiddenByFollower(o)) return false;
      const RectTransform* rt = o.GetComponent<RectTransform>();
      if (!rt || !rt->laidOut()) return true;
      Color tint{1.0f};
      if (const Button* b = o.GetComponent<Button>(); b && b->enabled()) tint = b->tint();
      // Group alpha reaches descendants through the walk, while the button's tint colours just the
      // images and labels on its own object. Alphas multiply: 0.8 under a group of 0.5 gives 0.4.
      tint.a *= group.alpha;
      for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c))
          AppendImage(_batch, *image, *rt, tint, _sprites);
        else if (auto* label = dynamic_cast<Label*>(c))
          AppendLabel(_batch, *label, *rt, tint, _fonts);
      }
      return true;
    };
    Walk(canvas->gameObject(), GroupState{}, visit);
  }
}

const UiBatch& UiSystem::BuildBatch() {
  Layout();
  // Taken before any text is added, so that a reset during the build shows up as a difference.
  uint32_t resets = _fonts.cache().resets();
  BuildGeometry();
  // The glyph cache emptied itself while this frame's text was added: earlier glyphs' places are gone.
  if (_fonts.cache().resets() != resets) BuildGeometry();
  return _batch;
}

void UiSystem::OnRender() {
  if (!_drawing) return;
  if (!UiRenderer::HasContext()) return;
  try {
    BuildBatch();
    // Created at the first draw because the constructor needs a current context. It may throw on a
    // shader error, so it sits inside the try.
    if (!_renderer) _renderer = std::make_unique<UiRenderer>();
    const int calls =
        _renderer->Draw(_batch, _sprites.atlas(), _fonts.cache(), Screen::width(), Screen::height());
    if (RenderSystem* render = RenderSystem::TryGet()) render->AddDrawCalls(calls);
  } catch (const std::exception& e) {
    // A broken interface should not take the 3D view with it; report once and stop drawing.
    Debug::LogError(std::string("interface drawing stopped: ") + e.what());
    _drawing = false;
  }
}

// Input positions and interface rectangles share one pixel space, so the point passes through
// unchanged.
glm::vec2 UiPointFromInput(glm::vec2 inputPosition) {
  return inputPosition;
}

}  // namespace engine::ui
