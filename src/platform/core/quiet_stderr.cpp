#include "platform/core/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (sink < 0) return;  // nothing to redirect to: leave standard error as it is
  _saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (_saved >= 0) dup2(sink, STDERR_FILENO);
  close(sink);
}

QuietStderr::~QuietStderr() {
  if (_saved < 0) return;
  std::fflush(stderr);
  dup2(_saved, STDERR_FILENO);
  close(_saved);
}

}  // namespace engine
