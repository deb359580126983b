#pragma once
// AllocationReport (--alloc-report FILE): after every frame, a line "frame N K T" with the frame's
// number, the heap allocations the process made since the previous frame ended (the whole frame:
// input, update, render, swap; every thread, the GL driver's included) and T, those of the thread
// that runs the frames, and each debug log entry as a line "log TEXT" where it happened, so that
// a run can be read state by state. The count comes from an allocation counter preloaded into the
// process (tools/alloc_probe), found by its symbol engine_heap_allocation_count; the report tells
// the probe where each frame ends (engine_heap_frame_ended), so that it can trace chosen frames.
#include <cstdio>
#include <string>

namespace engine {

class AllocationReport {
 public:
  // Throws std::runtime_error naming the file when it cannot be written, or when no counter is
  // loaded.
  explicit AllocationReport(const std::string& path);
  ~AllocationReport();
  AllocationReport(const AllocationReport&) = delete;
  AllocationReport& operator=(const AllocationReport&) = delete;

  void FrameEnded(int frame);

 private:
  using CountFunction = long long (*)();
  using FrameEndedFunction = void (*)(long);
  long long ThisThread() const;
  std::FILE* _file = nullptr;
  CountFunction _count = nullptr, _countThisThread = nullptr;
  FrameEndedFunction _frameEnded = nullptr;
  long long _last = 0, _lastThisThread = 0;
  int _sink = 0;
};

}  // namespace engine
