/*
 * Sorts frame times and draw calls into one record per screen state and condenses them into a text
 * table on request. Add follows the current state and drops the first frames after each change;
 * Summaries works on sorted copies, so recording can go on afterwards.
 */
#include "platform/app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {

namespace {

// Expects sorted, non-empty input, since n / 2 - 1 would wrap at zero; Summaries skips empty
// states first. For 1, 2, 4, 9 it gives 3.
template <class T>
double Median(const std::vector<T>& sorted) {
  const size_t n = sorted.size();
  return n % 2 ? double(sorted[n / 2]) : (double(sorted[n / 2 - 1]) + double(sorted[n / 2])) / 2.0;
}

}  // namespace

void FrameStats::Add(std::string_view state, double seconds, int drawCalls) {
  if (state.empty()) state = "start";
  if (_current < 0 || _states[size_t(_current)].name != state) {
    auto it = std::find_if(_states.begin(), _states.end(), [&](const State& s) { return s.name == state; });
    if (it == _states.end()) {
      _states.push_back({std::string(state), {}, {}});
      _states.back().seconds.reserve(1 << 16);
      _states.back().drawCalls.reserve(1 << 16);
      // Set again because push_back may have moved the vector's storage.
      it = _states.end() - 1;
    }
    _current = int(it - _states.begin());
    // Also restarts on a return to a known state, whose earlier samples are kept and added to.
    _settling = kSettleFrames;
  }
  if (_settling > 0) {
    --_settling;
    return;
  }
  _states[size_t(_current)].seconds.push_back(float(seconds));
  _states[size_t(_current)].drawCalls.push_back(drawCalls);
}

std::vector<FrameStats::Summary> FrameStats::Summaries() const {
  std::vector<Summary> out;
  for (const State& s : _states) {
    if (s.seconds.empty()) continue;
    std::vector<float> sorted = s.seconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // Nearest-rank percentiles: the value below which the given share of the frames lies.
    auto rank = [&](double share) {
      // For 50 frames and a share of 0.95, 47.5 rounds up to rank 48, which is index 47.
      return sorted[std::min(n - 1, size_t(std::ceil(share * double(n))) - 1)];
    };
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(n);
    std::vector<int> calls = s.drawCalls;
    std::sort(calls.begin(), calls.end());
    // The rate is the inverse of the mean time, not a mean of rates: frames of 10 and 30 ms give
    // 20 ms and 50 fps.
    out.push_back({s.name, int(n), mean * 1e3, Median(sorted) * 1e3, rank(0.95) * 1e3,
                   mean > 0 ? 1.0 / mean : 0.0, Median(calls)});
  }
  return out;
}

std::string FrameStats::Report() const {
  std::string text = "frame stats (the first " + std::to_string(kSettleFrames) +
                     " frames of each visit to a state left out):\n";
  char line[160];
  for (const Summary& s : Summaries()) {
    std::snprintf(
        line, sizeof line,
        "  %-12s %6d frames  mean %7.2f ms  median %7.2f ms  p95 %7.2f ms  %7.1f fps  %6.1f draws\n",
        s.state.c_str(), s.frames, s.meanMs, s.medianMs, s.p95Ms, s.fps, s.medianDrawCalls);
    text += line;
  }
  return text;
}

}  // namespace engine
