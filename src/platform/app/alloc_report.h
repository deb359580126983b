#pragma once
// AllocationReport (--alloc-report FILE): after every frame, a line "frame N K T G STATE" with the
// frame's number and the heap allocations made since the previous frame ended (the whole frame:
// input, update, render, swap): K those of the process (every thread, the GL driver's included), T
// those of the thread that runs the frames, G those the game's own code asked for (any thread; not
// the GL driver's, the window system's or SDL's), and the screen state the game named for the frame
// (Application::SetScreenState; "-" before it names one). Each debug log entry is a line "log TEXT"
// where it happened. The counts come from an allocation counter preloaded into the process
// (tools/alloc_probe), found by its symbols; the report tells the probe where each frame ends
// (engine_heap_frame_ended), so that it can trace chosen frames.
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
  struct Counts {
    long long process = 0, thisThread = 0, game = 0;
  };
  Counts Now() const;
  std::FILE* _file = nullptr;
  CountFunction _count = nullptr, _countThisThread = nullptr, _countGame = nullptr;
  FrameEndedFunction _frameEnded = nullptr;
  Counts _last;
  int _sink = 0;
};

}  // namespace engine
