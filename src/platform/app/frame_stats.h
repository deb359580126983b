#pragma once
// FrameStats (--frame-stats): the windowed loop's frame times grouped by the screen state the game
// names (Application::SetScreenState), printed when the run ends as frames, mean, median and 95th
// percentile frame time, frames per second and the median number of draw calls (of every pass, as
// the renderer counts them) for each state, in the order the states first came.
//
// A frame's time is the time from the start of one frame to the start of the next: what a player
// sees, pacing and swap included. The first kSettleFrames of each visit to a state are left out:
// they load scenes, build meshes and fill caches, and would make the state's figure a mix of
// loading and steady frames. Frames before the game names any state count as "start".
//
// Recording does not allocate once a state has been seen: each state keeps room for many frames.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameStats {
 public:
  static constexpr int kSettleFrames = 30;

  struct Summary {
    std::string state;
    int frames = 0;  // frames counted (after the settling ones)
    double meanMs = 0, medianMs = 0, p95Ms = 0, fps = 0;
    double medianDrawCalls = 0;
  };

  // One frame of `seconds` shown in `state`, drawn with `drawCalls` draw calls.
  void Add(std::string_view state, double seconds, int drawCalls);
  // One summary per state that has counted frames, in order of first appearance.
  std::vector<Summary> Summaries() const;
  // The summaries as text, one line per state, under a heading line.
  std::string Report() const;

 private:
  struct State {
    std::string name;
    std::vector<float> seconds;
    std::vector<int> drawCalls;
  };
  std::vector<State> _states;
  int _current = -1;
  int _settling = 0;  // frames still to leave out of the current visit
};

}  // namespace engine
