#include "platform/app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

constexpr int kMaxCount = 1000000000;
constexpr int kMaxPixels = 16384;

// Every value is checked where it is read: a bad one stops the program with a message naming the
// option and the value (the caller exits with status 2).
[[noreturn]] void Bad(const std::string& option, const std::string& value, const std::string& expected) {
  throw std::invalid_argument(option + " '" + value + "': expected " + expected);
}

std::string Next(int& i, int argc, const char* const* argv, const std::string& option) {
  if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
  return argv[++i];
}

// Decimal digits only (no sign, no spaces, no suffix), within [min, max].
uint64_t ToWhole(const std::string& text, const std::string& option, uint64_t min, uint64_t max) {
  const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (text.empty() || text.size() > 20 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    Bad(option, text, expected);
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < min || v > max) Bad(option, text, expected);
  return uint64_t(v);
}

int ToCount(const std::string& text, const std::string& option, int min, int max) {
  return int(ToWhole(text, option, uint64_t(min), uint64_t(max)));
}

// A finite number of seconds in (0, max].
float ToSeconds(const std::string& text, const std::string& option, float max) {
  const std::string expected = "a number of seconds above 0 and at most " + std::to_string(int(max));
  char* end = nullptr;
  errno = 0;
  const float v = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || !(v > 0.0f) || v > max)
    Bad(option, text, expected);
  return v;
}

std::string ToNonEmpty(const std::string& text, const std::string& option, const char* what) {
  if (text.empty()) Bad(option, text, what);
  return text;
}

}  // namespace

AppOptions ParseCommandLine(int argc, const char* const* argv) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--headless")
      o.headless = true;
    else if (a == "--frames")
      o.frames = ToCount(Next(i, argc, argv, a), a, 0, kMaxCount);
    else if (a == "--seconds")
      o.seconds = ToSeconds(Next(i, argc, argv, a), a, 1e6f);
    else if (a == "--frame-time")
      o.frameTime = ToSeconds(Next(i, argc, argv, a), a, 1.0f);
    else if (a == "--seed")
      o.seed = ToWhole(Next(i, argc, argv, a), a, 0, UINT64_MAX);
    else if (a == "--data-dir")
      o.dataDir = ToNonEmpty(Next(i, argc, argv, a), a, "a folder");
    else if (a == "--assets")
      o.assetsDir = ToNonEmpty(Next(i, argc, argv, a), a, "a folder");
    else if (a == "--scene")
      o.scene = ToNonEmpty(Next(i, argc, argv, a), a, "a scene path");
    else if (a == "--screenshot")
      o.screenshot = ToNonEmpty(Next(i, argc, argv, a), a, "a file name");
    else if (a == "--width")
      o.width = ToCount(Next(i, argc, argv, a), a, 1, kMaxPixels);
    else if (a == "--height")
      o.height = ToCount(Next(i, argc, argv, a), a, 1, kMaxPixels);
    else if (a == "--no-vsync")
      o.vsync = false;
    else if (a == "--log")
      o.log = true;
    else if (a == "--autostart")
      o.autostart = true;
    else if (a == "--fail-on-error")
      o.failOnError = true;
    else if (a == "--stage")
      o.stage = ToCount(Next(i, argc, argv, a), a, 1, kMaxCount);
    else if (a == "--level")
      o.level = ToCount(Next(i, argc, argv, a), a, 1, kMaxCount);
    else if (a == "--input")
      o.inputScript = ToNonEmpty(Next(i, argc, argv, a), a, "a file name");
    else if (a == "--set")
      o.settings.push_back(ToNonEmpty(Next(i, argc, argv, a), a, "KEY=VALUE"));
    else
      throw std::invalid_argument("unknown option '" + a + "' (see --help)");
  }
  return o;
}

std::string UsageText() {
  return "Usage: soccer [options]\n"
         "  --help                 show this text\n"
         "  --version              print the version\n"
         "  --headless             run without a window (fixed frame time, no rendering)\n"
         "  --frames N             stop after N frames\n"
         "  --seconds S            stop after S seconds of frame time\n"
         "  --frame-time T         frame time of headless runs in seconds (default 1/60)\n"
         "  --seed N               random seed (default 1)\n"
         "  --data-dir DIR         user data folder (default $XDG_DATA_HOME/soccer)\n"
         "  --assets DIR           assets folder (default: the one built in)\n"
         "  --scene PATH           open this scene (path under the assets folder)\n"
         "  --screenshot FILE      write a PNG of the last frame (with --frames)\n"
         "  --width W --height H   window size (default 1280x720)\n"
         "  --no-vsync             do not wait for the display (pace to the target frame rate)\n"
         "  --log                  print the debug log to standard output\n"
         "  --autostart            press play once the main menu has loaded\n"
         "  --fail-on-error        exit with status 3 when any error was logged (for tests and tools)\n"
         "  --stage N --level M    start at this stage and level (1-based, for developers)\n"
         "  --input FILE           scripted input (pointer presses, moves, releases, keys)\n"
         "  --set KEY=VALUE        a service setting, e.g. rewarded=earned|closed|failed\n"
         "A bad option or value exits with status 2.\n";
}

std::string VersionText() {
  return "soccer 0.1.0";
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/soccer";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/soccer";
  return "./soccer-data";
}

}  // namespace engine
