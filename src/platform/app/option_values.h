#pragma once
// Readers of command-line values, shared by the engine's options and an application's own: each
// returns the value or throws std::invalid_argument naming the option, the value and what was
// expected, e.g. "--frames '12abc': expected a whole number from 0 to 1000000000".
#include <cstdint>
#include <string>

namespace engine {

// The largest count an option takes (frames, and an application's counts alike).
constexpr int kMaxOptionCount = 1000000000;

// Decimal digits only (no sign, no spaces, no suffix), within [min, max].
uint64_t ReadWholeNumber(const std::string& text, const std::string& option, uint64_t min, uint64_t max);
int ReadCount(const std::string& text, const std::string& option, int min, int max);
// A finite number of seconds in (0, max].
float ReadSeconds(const std::string& text, const std::string& option, float max);
// Any text but the empty one; `what` names the expected value ("a folder").
std::string ReadNonEmpty(const std::string& text, const std::string& option, const char* what);

}  // namespace engine
