/*
 * Checks option text and converts it; input that fails leaves through one throwing helper, so
 * callers receive only values within their limits.
 */
#include "platform/app/option_values.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void Bad(const std::string& option, const std::string& value, const std::string& expected) {
  throw std::invalid_argument(option + " '" + value + "': expected " + expected);
}

}  // namespace

uint64_t ReadWholeNumber(const std::string& text, const std::string& option, uint64_t min, uint64_t max) {
  const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  // Twenty digits are enough for the largest uint64_t, 18446744073709551615. The digit check also
  // keeps out "-1", which strtoull would accept and wrap.
  if (text.empty() || text.size() > 20 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    Bad(option, text, expected);
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  // Twenty digits can still overflow, as 99999999999999999999 does; strtoull reports that through
  // errno, hence the reset before the call.
  if (errno == ERANGE || v < min || v > max) Bad(option, text, expected);
  return uint64_t(v);
}

int ReadCount(const std::string& text, const std::string& option, int min, int max) {
  // Both bounds must be zero or more: a negative one would wrap to a huge unsigned value.
  return int(ReadWholeNumber(text, option, uint64_t(min), uint64_t(max)));
}

float ReadSeconds(const std::string& text, const std::string& option, float max) {
  const std::string expected = "a number of seconds above 0 and at most " + std::to_string(int(max));
  char* end = nullptr;
  errno = 0;
  const float v = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
  // Empty text is tested first because end is still null then. "5s" stops at the 's' and fails;
  // "inf" parses but is not finite.
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || !(v > 0.0f) || v > max)
    Bad(option, text, expected);
  return v;
}

std::string ReadNonEmpty(const std::string& text, const std::string& option, const char* what) {
  if (text.empty()) Bad(option, text, what);
  return text;
}

}  // namespace engine
