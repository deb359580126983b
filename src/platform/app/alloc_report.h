#pragma once
// AllocationReport (--alloc-report FILE): after every frame, a line "frame N K" with the frame's
// number and the heap allocations made since the previous frame ended (the whole frame: input,
// update, render, swap), and each debug log entry as a line "log TEXT" where it happened, so that
// a run can be read state by state. The count comes from an allocation counter preloaded into the
// process (tools/alloc_probe), found by its symbol engine_heap_allocation_count.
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
  std::FILE* _file = nullptr;
  CountFunction _count = nullptr;
  long long _last = 0;
  int _sink = 0;
};

}  // namespace engine
