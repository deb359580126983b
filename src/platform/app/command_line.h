#pragma once
// The command line of the `soccer` executable, parsed into options the backends and the game read.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool help = false;
  bool version = false;
  bool headless = false;        // run the frame loop with no window and no GL
  int frames = -1;              // stop after this many frames (-1: no limit)
  float seconds = -1.0f;        // stop after this much frame time (-1: no limit)
  float frameTime = 1.0f / 60;  // fixed frame time of headless runs
  uint64_t seed = 1;            // the engine's random seed
  std::string dataDir;          // user data folder (default: $XDG_DATA_HOME/soccer)
  std::string assetsDir;        // assets folder (default: the project's)
  std::string scene;            // open this scene instead of the build list's first
  std::string screenshot;       // write a PNG of the last frame here
  bool vsync = true;            // windowed: wait for the display; off: pace to Application::targetFrameRate
  int width = 1280;
  int height = 720;
  bool log = false;                   // print the debug log to standard output
  bool autostart = false;             // press play once the main menu has loaded
  bool failOnError = false;           // exit with status 3 when any error was logged
  int stage = -1;                     // developer override of the starting stage (1-based)
  int level = -1;                     // developer override of the starting level (1-based)
  std::string inputScript;            // scripted input for headless runs
  std::vector<std::string> settings;  // --set key=value pairs for services (e.g. rewarded outcome)
};

// Parses argv. Throws std::invalid_argument with a message naming the bad option and its value.
AppOptions ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();
std::string VersionText();
// The default user data folder: $XDG_DATA_HOME/soccer, else ~/.local/share/soccer.
std::string DefaultDataDir();

}  // namespace engine
