/*
 * Binds to a preloaded allocation counter through dlsym and writes one text file that mixes
 * per-frame lines with log entries as they arrive. The counter's totals only make sense as
 * differences, so the constructor takes a first baseline and each FrameEnded subtracts it, then
 * takes a new one.
 */
#include "platform/app/alloc_report.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string_view>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace engine {

AllocationReport::AllocationReport(const std::string& path) {
  _count = reinterpret_cast<CountFunction>(dlsym(RTLD_DEFAULT, "engine_heap_allocation_count"));
  _countThisThread =
      reinterpret_cast<CountFunction>(dlsym(RTLD_DEFAULT, "engine_heap_allocation_count_this_thread"));
  _countGame = reinterpret_cast<CountFunction>(dlsym(RTLD_DEFAULT, "engine_heap_game_allocation_count"));
  _frameEnded = reinterpret_cast<FrameEndedFunction>(dlsym(RTLD_DEFAULT, "engine_heap_frame_ended"));
  // The frame-end symbol is not required: FrameEnded tests its pointer before calling. Checking
  // before fopen means a run without a counter does not truncate an existing file.
  if (!_count || !_countThisThread || !_countGame)
    throw std::runtime_error("--alloc-report " + path +
                             ": no allocation counter is loaded (preload tools/alloc_probe into the game)");
  _file = std::fopen(path.c_str(), "w");
  if (!_file) throw std::runtime_error("--alloc-report: cannot write " + path);
  // The sink captures this and writes to _file, so the destructor removes it before closing the
  // file.
  _sink = Debug::AddSink([this](LogKind, std::string_view text) {
    std::fprintf(_file, "log %.*s\n", int(text.size()), text.data());
  });
  _last = Now();
}

AllocationReport::Counts AllocationReport::Now() const {
  return {_count(), _countThisThread(), _countGame()};
}

AllocationReport::~AllocationReport() {
  Debug::RemoveSink(_sink);
  std::fclose(_file);
}

void AllocationReport::FrameEnded(int frame) {
  const Counts now = Now();
  const std::string_view state = Application::screenState();
  std::fprintf(_file, "frame %d %lld %lld %lld %.*s\n", frame, now.process - _last.process,
               now.thisThread - _last.thisThread, now.game - _last.game,
               state.empty() ? 1 : int(state.size()), state.empty() ? "-" : state.data());
  if (_frameEnded) _frameEnded(frame);
  // What the report itself allocated (its file buffer, once) is not the frame's.
  _last = Now();
}

}  // namespace engine
