/*
 * Turns each analytics event into one JSON object, stamped by the clock, and appends it as a line
 * to a file. The file is opened and closed again for each event, so no handle is held between
 * calls. A failed write loses that event but does not throw.
 */
#include "platform/services/local_analytics.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace engine {

LocalAnalytics::LocalAnalytics(std::string path, Clock clock)
    : _path(std::move(path)), _clock(std::move(clock)) {
  // Calling an empty std::function throws, so the clock is always filled in here.
  if (!_clock) _clock = [] { return std::chrono::system_clock::now(); };
}

// Worked out on each call, so the default location follows persistentDataPath() as it is at the
// time of the write.
std::string LocalAnalytics::path() const {
  if (!_path.empty()) return _path;
  return (std::filesystem::path(Application::persistentDataPath()) / "analytics.jsonl").string();
}

std::string LocalAnalytics::FormatTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  std::time_t seconds = std::time_t(ms / 1000);
  // Division truncates toward zero, so times before 1970 need a step down to the earlier second.
  // For -1 ms, seconds goes from 0 to -1 and the fraction below becomes 999, giving
  // 1969-12-31T23:59:59.999Z.
  if (ms % 1000 < 0) --seconds;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(((ms % 1000) + 1000) % 1000));
  return buf;
}

void LocalAnalytics::Append(const std::string& line) {
  const std::string file = path();
  std::error_code ec;
  // The error code is ignored on purpose: a bare file name has no parent to create, and a folder
  // that is really lacking makes the open below fail.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  // Flushed here: a full disk shows only when the line is written out, not when it is buffered.
  if (out) out << line << '\n' << std::flush;
  if (!out) {
    if (!_reportedFailure) Debug::LogError("Analytics: cannot append to " + file);
    // Never cleared, so later failures stay silent even if writes worked in between.
    _reportedFailure = true;
    return;
  }
  ++_lines;
}

void LocalAnalytics::Initialize() {
  // ordered_json keeps the keys in the order written here; a plain json object would sort them.
  nlohmann::ordered_json j{{"time", FormatTime(_clock())}, {"kind", "initialize"}};
  Append(j.dump());
}

void LocalAnalytics::Level(const char* kind, int level) {
  nlohmann::ordered_json j{{"time", FormatTime(_clock())}, {"kind", kind}, {"value", level}};
  Append(j.dump());
}

void LocalAnalytics::LevelStart(int level) {
  Level("level_start", level);
}
void LocalAnalytics::LevelComplete(int level) {
  Level("level_complete", level);
}
void LocalAnalytics::LevelFail(int level) {
  Level("level_fail", level);
}
void LocalAnalytics::LevelReset(int level) {
  Level("level_reset", level);
}

void LocalAnalytics::CustomEvent(const std::string& name, const std::string& value) {
  // dump escapes line breaks inside name and value, so an event still takes exactly one line.
  nlohmann::ordered_json j{
      {"time", FormatTime(_clock())}, {"kind", "custom"}, {"name", name}, {"value", value}};
  // Invalid UTF-8 from a caller is replaced rather than failing the whole line.
  Append(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace engine
