#pragma once
// InputRecorder: writes every pointer and key event the input system applies, with the frame it
// was applied in, as an input script (see input_script.h). Played back with the same seed and
// frame time, the script gives the same run: each event is released in the frame it was recorded
// in, in the same order. Positions are written with enough digits to read back the same floats.
#include <cstdio>
#include <string>

#include "platform/input/input_event.h"

namespace engine {

class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder();

  // Creates (or truncates) the file and starts feeding it from the current engine's input system.
  // Throws std::runtime_error naming the file when it cannot be created.
  void Start(const std::string& path);
  // Writes what is buffered; a write that failed (a full disk) is reported once in the debug log.
  void Flush();

  // The script line of one event: "<frame> down|move|up X Y" or "<frame> keydown|keyup NAME".
  static std::string Line(int frame, const InputEvent& event);

 private:
  void Write(int frame, const InputEvent& event);

  std::FILE* _file = nullptr;
  std::string _path;
  bool _failed = false;
};

}  // namespace engine
