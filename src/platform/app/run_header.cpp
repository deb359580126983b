/*
 * Formats the header from a start time passed in, so the text depends only on the arguments; the
 * writing function supplies the current time.
 */
#include "platform/app/run_header.h"

#include "platform/core/log.h"

namespace engine {

std::string RunHeader(const AppIdentity& app, uint64_t seed, std::string_view graphics, std::time_t started) {
  std::tm utc{};
  gmtime_r(&started, &utc);
  // With a four-digit year the text takes 23 characters plus the terminator.
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return "=== " + app.name + " " + app.version + " | " + date + " | seed " + std::to_string(seed) +
         " | GL: " + std::string(graphics);
}

void WriteRunHeader(const AppIdentity& app, uint64_t seed, std::string_view graphics) {
  Debug::WriteHeader(RunHeader(app, seed, graphics, std::time(nullptr)));
}

}  // namespace engine
