#pragma once
// InputSystem: turns the queue of raw input events into the per-frame state that Input reads.
// In the input phase of every frame it first releases the script's events due in this frame, then
// applies queued events in order. A pointer or key that changes twice within one frame (a quick
// tap) keeps the rest of its events for the next frame, so a press is always seen as pressed and
// held in one frame and released in a later one.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/input/input_event.h"
#include "platform/input/input_script.h"

namespace engine {

class InputSystem : public EngineSystem {
 public:
  // Room for this many events a frame is set aside, so that input arriving does not allocate.
  static constexpr size_t kQueuedEvents = 64;
  InputSystem();
  int Order() const override { return -1000; }
  void OnInput() override;

  // Queues an event for the next input phase (window backend, tests).
  void Push(const InputEvent& event) { _queue.push_back(event); }
  void SetScript(InputScript script);
  // Called with every event as it is applied (not when it is held back for a later frame); empty:
  // none. Recording a run (InputRecorder) listens here.
  void SetRecorder(std::function<void(const InputEvent&)> recorder) { _recorder = std::move(recorder); }
  // Drops queued events and releases, in the next input phase, whatever is held (the window lost
  // focus: its releases will not arrive), so the game sees the releases it waits for.
  void ReleaseAll();
  // The window or page lost focus or was hidden: releases everything held (ReleaseAll) and reports
  // focusLost() in the next frame.
  void LoseFocus();

  struct PointerState {
    glm::vec2 position{0.0f};
    bool held = false, pressed = false, released = false;
  };
  const PointerState& pointer() const { return _pointer; }
  bool key(KeyCode k) const { return _keys[size_t(k)].held; }
  bool keyDown(KeyCode k) const { return _keys[size_t(k)].pressed; }
  bool keyUp(KeyCode k) const { return _keys[size_t(k)].released; }
  bool anyKeyDown() const;
  bool focusLost() const { return _focusLost; }  // in this frame

  static InputSystem& Get();     // of the current engine (added on first use)
  static InputSystem* TryGet();  // of the current engine, or nullptr

 private:
  struct KeyState {
    bool held = false, pressed = false, released = false;
  };
  void ReleaseScriptEvents();
  glm::vec2 Resolve(const ScriptedInputEvent& e);

  std::vector<InputEvent> _queue;
  std::vector<InputEvent> _later;  // held back for the next frame; kept to reuse its storage
  PointerState _pointer;
  std::array<KeyState, size_t(KeyCode::Count)> _keys{};
  InputScript _script;
  std::vector<bool> _scriptReleased;
  glm::vec2 _lastScriptPosition{0.0f};
  std::function<void(const InputEvent&)> _recorder;
  bool _focusLost = false;
};

}  // namespace engine
