#include "platform/app/command_line.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

std::string Next(int& i, int argc, const char* const* argv, const std::string& option) {
  if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
  return argv[++i];
}

int ToInt(const std::string& text, const std::string& option) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    if (used != text.size()) throw std::invalid_argument("");
    return v;
  } catch (const std::exception&) {
    throw std::invalid_argument(option + " expects a whole number, got '" + text + "'");
  }
}

float ToFloat(const std::string& text, const std::string& option) {
  try {
    size_t used = 0;
    float v = std::stof(text, &used);
    if (used != text.size()) throw std::invalid_argument("");
    return v;
  } catch (const std::exception&) {
    throw std::invalid_argument(option + " expects a number, got '" + text + "'");
  }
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
      o.frames = ToInt(Next(i, argc, argv, a), a);
    else if (a == "--seconds")
      o.seconds = ToFloat(Next(i, argc, argv, a), a);
    else if (a == "--frame-time")
      o.frameTime = ToFloat(Next(i, argc, argv, a), a);
    else if (a == "--seed")
      o.seed = uint64_t(std::stoull(Next(i, argc, argv, a)));
    else if (a == "--data-dir")
      o.dataDir = Next(i, argc, argv, a);
    else if (a == "--assets")
      o.assetsDir = Next(i, argc, argv, a);
    else if (a == "--scene")
      o.scene = Next(i, argc, argv, a);
    else if (a == "--screenshot")
      o.screenshot = Next(i, argc, argv, a);
    else if (a == "--width")
      o.width = ToInt(Next(i, argc, argv, a), a);
    else if (a == "--height")
      o.height = ToInt(Next(i, argc, argv, a), a);
    else if (a == "--no-vsync")
      o.vsync = false;
    else if (a == "--log")
      o.log = true;
    else if (a == "--autostart")
      o.autostart = true;
    else if (a == "--stage")
      o.stage = ToInt(Next(i, argc, argv, a), a);
    else if (a == "--level")
      o.level = ToInt(Next(i, argc, argv, a), a);
    else if (a == "--input")
      o.inputScript = Next(i, argc, argv, a);
    else if (a == "--set")
      o.settings.push_back(Next(i, argc, argv, a));
    else
      throw std::invalid_argument("unknown option '" + a + "' (see --help)");
  }
  if (o.frameTime <= 0.0f || o.frameTime > 1.0f)
    throw std::invalid_argument("--frame-time must be in (0, 1]");
  if (o.width <= 0 || o.height <= 0) throw std::invalid_argument("--width and --height must be positive");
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
         "  --stage N --level M    start at this stage and level (1-based, for developers)\n"
         "  --input FILE           scripted input (pointer presses, moves, releases, keys)\n"
         "  --set KEY=VALUE        a service setting, e.g. rewarded=earned|closed|failed\n";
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
