#pragma once
// LocalAnalytics: the analytics service kept on this machine. Every event is appended to
// "analytics.jsonl" in the user data folder as one JSON object per line:
//   {"time":"2026-12-23T05:00:00.000Z","kind":"level_start","value":4}
//   {"time":"...","kind":"custom","name":"item_bought","value":"5"}
// Kinds: initialize, level_start, level_complete, level_fail, level_reset, custom. Nothing leaves
// the machine. A file that cannot be written is reported once in the debug log; play goes on.
#include <chrono>
#include <functional>
#include <string>

#include "platform/services/analytics.h"

namespace engine {

class LocalAnalytics : public IAnalyticsService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // path: the file to append to (empty: analytics.jsonl in Application::persistentDataPath());
  // clock: the time stamps' source (the system clock by default; tests fix it).
  explicit LocalAnalytics(std::string path = {}, Clock clock = {});

  void Initialize() override;
  void LevelStart(int level) override;
  void LevelComplete(int level) override;
  void LevelFail(int level) override;
  void LevelReset(int level) override;
  void CustomEvent(const std::string& name, const std::string& value) override;

  std::string path() const;
  int linesWritten() const { return _lines; }
  static std::string FormatTime(std::chrono::system_clock::time_point t);

 private:
  void Level(const char* kind, int level);
  void Append(const std::string& line);

  std::string _path;
  Clock _clock;
  int _lines = 0;
  bool _reportedFailure = false;
};

}  // namespace engine
