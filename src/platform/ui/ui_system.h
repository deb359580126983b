#pragma once
// UiSystem: the interface module's part of the frame loop (Order 100, after the 3D renderer).
//   OnInput      lays the canvases out and turns the primary pointer into pointer events
//   OnLatePhase  lays out again and moves world-following elements to their screen points (after
//                the cameras), when there are any
//   OnRender     lays out, builds the batch of every canvas and draws it when a GL context exists
// Logic works without GL: tests feed PointerState with ProcessPointer and read BuildBatch().
//
// Hit testing finds the topmost element (drawn last) that has an enabled raycast-target graphic
// under the point; inactive objects, disabled graphics and elements whose button or slider is not
// interactable are skipped.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_batch.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_types.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class RectTransform;
class UiRenderer;
class WorldFollower;

class UiSystem : public EngineSystem {
 public:
  using PointerSource = std::function<PointerState()>;
  // World point -> (screen x, y in pixels y-down, depth in front of the camera); nothing without a camera.
  using WorldToScreen = std::function<std::optional<glm::vec3>(glm::vec3)>;

  UiSystem();
  ~UiSystem() override;

  static UiSystem& Get();     // of the current engine (added on first use)
  static UiSystem* TryGet();  // of the current engine, or nullptr

  int Order() const override { return 100; }
  void OnInput() override;
  void OnLatePhase() override;
  void OnRender() override;

  // Root canvases in drawing order (ascending sortingOrder, then the order they were enabled in).
  // The list is rebuilt by each call.
  const std::vector<Canvas*>& Canvases() const;
  void Layout();
  // The topmost raycast-target element under the point, or null.
  GameObject* Raycast(glm::vec2 screen) const;
  bool IsPointerOverElement(glm::vec2 screen) const { return Raycast(screen) != nullptr; }

  // One frame of the pointer: press, drag, release and click events.
  void ProcessPointer(const PointerState& pointer);
  // Where OnInput reads the pointer from (the input module by default, when it is built).
  void SetPointerSource(PointerSource source) { _pointerSource = std::move(source); }
  void SetWorldToScreen(WorldToScreen projection) { _worldToScreen = std::move(projection); }
  // The sources a new system starts with: the input module's primary pointer and the main camera
  // (empty when those modules are not part of the build).
  static PointerSource DefaultPointerSource();
  static WorldToScreen DefaultWorldToScreen();
  void UpdateFollowers();

  // The registries, kept by the components while they are enabled.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Add(WorldFollower& follower);
  void Remove(WorldFollower& follower);

  // Lays out and builds the geometry of every canvas.
  const UiBatch& BuildBatch();
  const UiBatch& batch() const { return _batch; }

  SpriteLibrary& sprites() { return _sprites; }
  FontLibrary& fonts() { return _fonts; }
  // Drawing can be switched off (headless runs never draw: there is no GL context).
  void SetDrawingEnabled(bool on) { _drawing = on; }

 private:
  void BuildGeometry();

  SpriteLibrary _sprites;
  FontLibrary _fonts;
  UiBatch _batch;
  std::unique_ptr<UiRenderer> _renderer;
  PointerSource _pointerSource;
  WorldToScreen _worldToScreen;
  bool _drawing = true;
  std::vector<Canvas*> _canvases;  // enabled, in the order they were enabled
  std::vector<WorldFollower*> _followers;
  mutable std::vector<Canvas*> _roots;
  std::vector<CanvasLayout> _layouts;  // one for each root canvas, in the order of Canvases()

  // The press in progress: the objects whose handlers received the down event.
  struct Press {
    bool active = false;
    glm::vec2 position{0.0f};
    glm::vec2 last{0.0f};
    Handle<GameObject> down, up, click, drag;
  } _press;
};

// Converts a pointer position from the input module's convention to the interface's (screen pixels,
// top-left origin, y down). The one place to change if the input module's convention differs.
glm::vec2 UiPointFromInput(glm::vec2 inputPosition);

}  // namespace engine::ui
