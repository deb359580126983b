#pragma once
// InputScript: a timeline of pointer and key events for headless runs, tests and replays.
// The InputSystem releases each event in the input phase of the frame it names, through the same
// queue as the window's events.
//
// Text format, one event per line; '#' starts a comment; blank lines are ignored:
//   <when> <action> [arguments]
//   when:    a frame number (1 = the first frame, as Time::frameCount() counts) or seconds of
//            unscaled time with an "s" suffix ("1.5s": the first frame whose time reaches 1.5 s)
//   actions: down X Y | move X Y | up [X Y] | tap X Y (down, then up one frame later)
//            key NAME (pressed, released one frame later) | keydown NAME | keyup NAME
//            blur (the window loses focus, as when it is hidden or the player switches away)
//   X, Y:    screen pixels from the top-left corner, or a percentage of the screen ("50%")
// Example:
//   30 down 50% 80%
//   32 move 700 500
//   40 up
//   2.0s key space
#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

struct ScriptedInputEvent {
  int frame = -1;         // >= 1 when timed by frame
  double seconds = -1.0;  // >= 0 when timed by unscaled time
  InputEventKind kind = InputEventKind::PointerMove;
  glm::vec2 position{0.0f};
  bool positionGiven = false;
  bool xPercent = false, yPercent = false;  // position is a percentage of the screen on that axis
  KeyCode key = KeyCode::None;
};

class InputScript {
 public:
  // The largest script Load reads: a recording of hours of play is a few MiB.
  static constexpr size_t kMaxBytes = size_t(256) << 20;

  // Throws std::runtime_error naming the source and the line when the text is malformed.
  static InputScript Parse(const std::string& text, const std::string& sourceName = "input script");
  static InputScript Load(const std::string& path);

  // Builders for tests.
  InputScript& Down(int frame, glm::vec2 p);
  InputScript& Move(int frame, glm::vec2 p);
  InputScript& Up(int frame);
  InputScript& Tap(int frame, glm::vec2 p);  // down on frame, up on the next frame
  InputScript& Key(int frame, KeyCode key);  // pressed on frame, released on the next frame

  const std::vector<ScriptedInputEvent>& events() const { return _events; }
  bool empty() const { return _events.empty(); }

 private:
  void Add(ScriptedInputEvent e) { _events.push_back(e); }
  std::vector<ScriptedInputEvent> _events;
};

}  // namespace engine
