/*
 * Turns applied input events into lines of a replay script. Starting opens the file and registers
 * a callback with the input system; an event it passes on is stamped with the current frame,
 * formatted and written through stdio. Destruction detaches the callback before the file closes.
 */
#include "platform/input/input_recorder.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/input/key_code.h"

namespace engine {

InputRecorder::~InputRecorder() {
  if (!_file) return;
  // The callback holds this object's address, so it has to go before the object does. TryGet,
  // unlike Get, does not create an input system just to clear it.
  if (InputSystem* input = InputSystem::TryGet()) input->SetRecorder({});
  Flush();
  std::fclose(_file);
}

void InputRecorder::Start(const std::string& path) {
  _file = std::fopen(path.c_str(), "w");
  if (!_file) throw std::runtime_error(path + ": cannot create the input recording: " + std::strerror(errno));
  _path = path;
  std::fputs("# Recorded input: replay with --input and the same --seed and --frame-time.\n", _file);
  InputSystem::Get().SetRecorder([this](const InputEvent& e) { Write(Time::frameCount(), e); });
}

std::string InputRecorder::Line(int frame, const InputEvent& e) {
  char text[96];
  switch (e.kind) {
    case InputEventKind::PointerDown:
    case InputEventKind::PointerMove:
    case InputEventKind::PointerUp: {
      const char* action = e.kind == InputEventKind::PointerDown ? "down"
                           : e.kind == InputEventKind::PointerUp ? "up"
                                                                 : "move";
      // Nine significant digits identify a 32-bit float exactly: 0.1f is written as 0.100000001
      // and reads back as the same value.
      std::snprintf(text, sizeof text, "%d %s %.9g %.9g", frame, action, double(e.position.x),
                    double(e.position.y));
      break;
    }
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      std::snprintf(text, sizeof text, "%d %s %s", frame,
                    e.kind == InputEventKind::KeyDown ? "keydown" : "keyup", KeyName(e.key));
      break;
    case InputEventKind::FocusLost:
      std::snprintf(text, sizeof text, "%d blur", frame);
      break;
  }
  return text;
}

void InputRecorder::Write(int frame, const InputEvent& event) {
  const bool key = event.kind == InputEventKind::KeyDown || event.kind == InputEventKind::KeyUp;
  // Parsing fails on a key that reads back as None, so a line for one would make the whole
  // recording unusable.
  if (!_file || (key && event.key == KeyCode::None)) return;
  const std::string line = Line(frame, event) + "\n";
  if (std::fputs(line.c_str(), _file) < 0 && !_failed) {
    _failed = true;
    Debug::LogError(_path + ": the input recording could not be written: " + std::strerror(errno));
  }
}

void InputRecorder::Flush() {
  // stdio buffers the lines, so a full disk may show only here. The flag shared with Write limits
  // the reports, not the attempts.
  if (_file && std::fflush(_file) != 0 && !_failed) {
    _failed = true;
    Debug::LogError(_path + ": the input recording could not be written: " + std::strerror(errno));
  }
}

}  // namespace engine
