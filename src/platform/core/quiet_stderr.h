#pragma once
// QuietStderr: while it lives, whatever the process writes to standard error (file descriptor 2) is
// discarded. For the few calls into system libraries that print diagnostics of their own when a
// device is missing (sound, display), where the engine reports the outcome itself in one line.
namespace engine {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int _saved = -1;  // the original standard error, restored on destruction
};

}  // namespace engine
