#pragma once
// The executable's command line: the engine's options, parsed into AppOptions for the backends and
// the application, and the options an application adds of its own (CommandLineOption), parsed by
// the same parser and listed in the same usage text after the engine's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/app_identity.h"

namespace engine {

struct AppOptions {
  bool help = false;
  bool version = false;
  bool headless = false;        // run the frame loop with no window and no GL
  int frames = -1;              // stop after this many frames (-1: no limit)
  float seconds = -1.0f;        // stop after this much frame time (-1: no limit)
  float frameTime = 1.0f / 60;  // fixed frame time of headless runs
  uint64_t seed = 1;            // the engine's random seed
  std::string dataDir;          // user data folder (default: DefaultDataDir)
  std::string assetsDir;        // assets folder (default: the project's)
  std::string scene;            // open this scene instead of the build list's first
  std::string screenshot;       // write a PNG of the last frame here
  bool vsync = true;            // windowed: wait for the display; off: pace to Application::targetFrameRate
  bool fixedStep = false;       // windowed: step by frameTime instead of the measured frame time
  int width = 1280;
  int height = 720;
  bool log = false;          // print the debug log to standard output
  bool failOnError = false;  // exit with status 3 when any error was logged
  std::string inputScript;   // scripted input for headless runs
  std::string quality;       // render quality: auto, low or high (render_quality.h); empty: not given
  std::string allocReport;   // write each frame's heap allocations here (alloc_report.h)
  bool frameStats = false;   // windowed: print frame times per screen state at exit (frame_stats.h)
  std::string recordScript;  // write the run's input events here, as an input script
  bool worldHash = false;    // print a hash of the world state when the run ends
  std::vector<std::string> settings;  // --set key=value pairs for services (e.g. rewarded outcome)
};

// An option of the application's own. `argument` is the placeholder of its value in the usage text
// ("N"); an option without one is a flag and takes no value. `help` is its line in the usage text;
// an option with no help shares the line of the option before it ("--stage N --level M  ...").
// `read` receives the value (empty for a flag) and throws std::invalid_argument when it is bad;
// the parser passes that message on as it is (option_values.h has readers that word it).
struct CommandLineOption {
  std::string name;  // with its dashes: "--stage"
  std::string argument;
  std::string help;
  std::function<void(const std::string& value)> read;
};

// Parses argv: the engine's options into the result, the application's through their `read`.
// Throws std::invalid_argument with a message naming the bad option and its value, and
// std::logic_error when an application option has the name of another option.
AppOptions ParseCommandLine(int argc, const char* const* argv,
                            const std::vector<CommandLineOption>& extra = {});
// The usage text: the engine's options, then the application's, one line each.
std::string UsageText(const AppIdentity& app, const std::vector<CommandLineOption>& extra = {});
// "<name> <version>".
std::string VersionText(const AppIdentity& app);
// The default user data folder: $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, else ./<name>-data.
std::string DefaultDataDir(const AppIdentity& app);

}  // namespace engine
