#include "platform/app/alloc_report.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string_view>

#include "platform/core/log.h"

namespace engine {

AllocationReport::AllocationReport(const std::string& path) {
  _count = reinterpret_cast<CountFunction>(dlsym(RTLD_DEFAULT, "engine_heap_allocation_count"));
  _countThisThread =
      reinterpret_cast<CountFunction>(dlsym(RTLD_DEFAULT, "engine_heap_allocation_count_this_thread"));
  _frameEnded = reinterpret_cast<FrameEndedFunction>(dlsym(RTLD_DEFAULT, "engine_heap_frame_ended"));
  if (!_count)
    throw std::runtime_error("--alloc-report " + path +
                             ": no allocation counter is loaded (preload tools/alloc_probe into the game)");
  _file = std::fopen(path.c_str(), "w");
  if (!_file) throw std::runtime_error("--alloc-report: cannot write " + path);
  _sink = Debug::AddSink([this](LogKind, std::string_view text) {
    std::fprintf(_file, "log %.*s\n", int(text.size()), text.data());
  });
  _last = _count();
  _lastThisThread = ThisThread();
}

long long AllocationReport::ThisThread() const {
  return _countThisThread ? _countThisThread() : 0;
}

AllocationReport::~AllocationReport() {
  Debug::RemoveSink(_sink);
  std::fclose(_file);
}

void AllocationReport::FrameEnded(int frame) {
  const long long now = _count(), nowThisThread = ThisThread();
  std::fprintf(_file, "frame %d %lld %lld\n", frame, now - _last, nowThisThread - _lastThisThread);
  if (_frameEnded) _frameEnded(frame);
  // What the report itself allocated (its file buffer, once) is not the frame's.
  _last = _count();
  _lastThisThread = ThisThread();
}

}  // namespace engine
