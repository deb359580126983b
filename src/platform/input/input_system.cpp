/*
 * Collects window and script events in one queue and once a frame turns them into the pointer and
 * key state that game code reads. The input phase clears last frame's edges, adds the script
 * events now due, then applies the queue in order. The button or a key changes at most once a
 * frame and further changes wait for the next one, so a press and release arriving together are
 * both seen. The static queries read the current engine's system without creating it.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <array>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace engine {

InputSystem& InputSystem::Get() {
  return Engine::Get().GetOrAddSystem<InputSystem>();
}

InputSystem::InputSystem() {
  // Both buffers are reserved because OnInput swaps them at the end of each frame.
  _queue.reserve(kQueuedEvents);
  _later.reserve(kQueuedEvents);
}

InputSystem* InputSystem::TryGet() {
  return Engine::HasCurrent() ? Engine::Get().GetSystem<InputSystem>() : nullptr;
}

void InputSystem::SetScript(InputScript script) {
  _script = std::move(script);
  // One flag per event, by index; a new script starts with none released.
  _scriptReleased.assign(_script.events().size(), false);
}

void InputSystem::ReleaseAll() {
  // Dropping what is queued comes first: a pending press applied after these releases would leave
  // the button or key held.
  _queue.clear();
  if (_pointer.held) Push(InputEvent::Up(_pointer.position));
  for (size_t k = 1; k < _keys.size(); ++k)
    if (_keys[k].held) Push(InputEvent::KeyRelease(KeyCode(k)));
}

void InputSystem::LoseFocus() {
  ReleaseAll();
  Push(InputEvent::FocusLost());
}

glm::vec2 InputSystem::Resolve(const ScriptedInputEvent& e) {
  // A release without a position happens where the script's pointer last was.
  glm::vec2 p = e.positionGiven ? e.position : _lastScriptPosition;
  // With a screen width of 1280, 50 percent becomes 50 * 0.01 * 1280 = 640 pixels. The size is
  // read when the event is released, not when the script is parsed.
  if (e.xPercent) p.x = e.position.x * 0.01f * float(Screen::width());
  if (e.yPercent) p.y = e.position.y * 0.01f * float(Screen::height());
  if (e.kind == InputEventKind::PointerDown || e.kind == InputEventKind::PointerMove ||
      e.kind == InputEventKind::PointerUp)
    _lastScriptPosition = p;
  return p;
}

void InputSystem::ReleaseScriptEvents() {
  const auto& events = _script.events();
  const int frame = Time::frameCount();
  const double now = Time::unscaledTime();
  // Every event whose time has come, in file order; scripts are short, so a scan per frame is fine.
  for (size_t i = 0; i < events.size(); ++i) {
    if (_scriptReleased[i]) continue;
    const ScriptedInputEvent& e = events[i];
    // Events whose frame has already passed are due too, so a script set late catches up. The 1e-9
    // lets 1.5 s match a clock that rounding has left just short of it.
    bool due = e.frame >= 1 ? e.frame <= frame : e.seconds <= now + 1e-9;
    if (!due) continue;
    _scriptReleased[i] = true;
    if (e.kind == InputEventKind::FocusLost) {
      // LoseFocus first releases what is held. Script events queued earlier in this pass are
      // dropped unapplied.
      LoseFocus();
      continue;
    }
    InputEvent out;
    out.kind = e.kind;
    out.position = Resolve(e);
    out.key = e.key;
    Push(out);
  }
}

void InputSystem::OnInput() {
  _pointer.pressed = _pointer.released = false;
  for (auto& k : _keys) k.pressed = k.released = false;
  _focusLost = false;
  if (!_script.empty()) ReleaseScriptEvents();

  // Apply events in order. A second change of the pointer button (or of one key) in this frame
  // holds it and everything after it on that device back for the next frame.
  _later.clear();
  // "Changed" means a change was applied in this frame, "held" that later events must wait. Given
  // down, up, move in one frame with the button free, the down is applied and the other two wait;
  // the next frame applies the up, then the move.
  bool pointerChanged = false, pointerHeld = false;
  std::array<bool, size_t(KeyCode::Count)> keyChanged{}, keyHeld{};
  for (const InputEvent& e : _queue) {
    const size_t heldBack = _later.size();
    switch (e.kind) {
      case InputEventKind::PointerDown:
      case InputEventKind::PointerUp:
      case InputEventKind::PointerMove: {
        if (pointerHeld) {
          _later.push_back(e);
          break;
        }
        if (e.kind == InputEventKind::PointerMove) {
          _pointer.position = e.position;
          break;
        }
        bool down = e.kind == InputEventKind::PointerDown;
        if (down == _pointer.held) {  // no change (a second down, or an up with nothing held)
          _pointer.position = e.position;
          break;
        }
        if (pointerChanged) {
          pointerHeld = true;
          _later.push_back(e);
          break;
        }
        pointerChanged = true;
        _pointer.position = e.position;
        _pointer.held = down;
        (down ? _pointer.pressed : _pointer.released) = true;
        break;
      }
      case InputEventKind::KeyDown:
      case InputEventKind::KeyUp: {
        size_t k = size_t(e.key);
        if (k == 0 || k >= _keys.size()) break;
        if (keyHeld[k]) {
          _later.push_back(e);
          break;
        }
        bool down = e.kind == InputEventKind::KeyDown;
        if (down == _keys[k].held) break;  // key repeat, or a release of a key not held
        if (keyChanged[k]) {
          keyHeld[k] = true;
          _later.push_back(e);
          break;
        }
        keyChanged[k] = true;
        _keys[k].held = down;
        (down ? _keys[k].pressed : _keys[k].released) = true;
        break;
      }
      case InputEventKind::FocusLost:
        // Focus loss is never held back, even when earlier pointer or key events are.
        _focusLost = true;
        break;
    }
    // An unchanged _later means the event was not held back, so a delayed one is recorded once, in
    // the frame it takes effect. Ignored repeats are recorded as well. The recorder runs while
    // _queue is being iterated, so it must not change the queue.
    if (_recorder && _later.size() == heldBack) _recorder(e);
  }
  // The events held back start the next frame's queue, ahead of new arrivals, which keeps their
  // order.
  _queue.swap(_later);
}

bool InputSystem::anyKeyDown() const {
  return std::any_of(_keys.begin(), _keys.end(), [](const KeyState& k) { return k.pressed; });
}

// --- Input: static reads of the current engine's input system (nothing pressed without one) ---

bool Input::GetMouseButton(int button) {
  const InputSystem* s = InputSystem::TryGet();
  return button == 0 && s && s->pointer().held;
}
bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = InputSystem::TryGet();
  return button == 0 && s && s->pointer().pressed;
}
bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = InputSystem::TryGet();
  return button == 0 && s && s->pointer().released;
}
glm::vec2 Input::mousePosition() {
  const InputSystem* s = InputSystem::TryGet();
  // (0, 0) is also a real position, the top-left corner, so callers cannot tell from it that there
  // is no input system.
  return s ? s->pointer().position : glm::vec2(0.0f);
}
int Input::touchCount() {
  return GetMouseButton(0) ? 1 : 0;
}
bool Input::GetKey(KeyCode key) {
  const InputSystem* s = InputSystem::TryGet();
  return s && s->key(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* s = InputSystem::TryGet();
  return s && s->keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* s = InputSystem::TryGet();
  return s && s->keyUp(key);
}
bool Input::focusLost() {
  const InputSystem* s = InputSystem::TryGet();
  return s && s->focusLost();
}
bool Input::anyKeyDown() {
  const InputSystem* s = InputSystem::TryGet();
  return s && s->anyKeyDown();
}

}  // namespace engine
