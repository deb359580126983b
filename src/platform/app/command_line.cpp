/*
 * Drives both parsing and the help text from one table of options, so the two list the same ones.
 * Each entry holds a name, a value placeholder, a help line and a reader; the engine's readers
 * store into an AppOptions they hold by reference. AllOptions joins the engine's table with the
 * application's and rejects repeated names. ParseCommandLine then looks up each argument and runs
 * its reader, while UsageText uses only the names and texts and runs no reader.
 */
#include "platform/app/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/app/option_values.h"
#include "platform/render/render_quality.h"

namespace engine {
namespace {

constexpr int kMaxPixels = 16384;
constexpr size_t kSynopsisWidth = 23;  // the column where the usage lines' help text starts

// An option without a value.
CommandLineOption Flag(std::string name, std::string help, std::function<void()> set) {
  // The empty placeholder is what marks a flag for the parser; the wrapper drops the string so
  // that flags and valued options share one reader type.
  return {std::move(name), "", std::move(help), [set = std::move(set)](const std::string&) { set(); }};
}

// An option with a value; `read(text, name)` checks it and stores it.
CommandLineOption Valued(std::string name, std::string argument, std::string help,
                         std::function<void(const std::string& text, const std::string& name)> read) {
  // The name is copied here, not moved, because the capture on the next line needs it too and
  // braced initialisers run left to right.
  return {name, std::move(argument), std::move(help),
          [name, read = std::move(read)](const std::string& text) { read(text, name); }};
}

// The engine's options, storing into `o`. Every value is checked where it is read: a bad one stops
// the program with a message naming the option and the value (the caller exits with status 2).
std::vector<CommandLineOption> EngineOptions(AppOptions& o, const std::string& appName) {
  using Text = const std::string&;
  // The readers keep a reference to o, so the table must not be used after o is gone. Order
  // matters as well: --height has no help text and joins the usage line of the entry just before
  // it, so it must stay directly after --width.
  return {
      Flag("--help", "show this text", [&o] { o.help = true; }),
      Flag("--version", "print the version", [&o] { o.version = true; }),
      Flag("--headless", "run without a window (fixed frame time, no rendering)",
           [&o] { o.headless = true; }),
      Valued("--frames", "N", "stop after N frames",
             [&o](Text t, Text n) { o.frames = ReadCount(t, n, 0, kMaxOptionCount); }),
      Valued("--seconds", "S", "stop after S seconds of frame time",
             [&o](Text t, Text n) { o.seconds = ReadSeconds(t, n, 1e6f); }),
      Valued("--frame-time", "T", "frame time of headless runs in seconds (default 1/60)",
             [&o](Text t, Text n) { o.frameTime = ReadSeconds(t, n, 1.0f); }),
      Valued("--seed", "N", "random seed (default 1)",
             [&o](Text t, Text n) { o.seed = ReadWholeNumber(t, n, 0, UINT64_MAX); }),
      Valued("--data-dir", "DIR", "user data folder (default $XDG_DATA_HOME/" + appName + ")",
             [&o](Text t, Text n) { o.dataDir = ReadNonEmpty(t, n, "a folder"); }),
      Valued("--assets", "DIR", "assets folder (default: the one built in)",
             [&o](Text t, Text n) { o.assetsDir = ReadNonEmpty(t, n, "a folder"); }),
      Valued("--scene", "PATH", "open this scene (path under the assets folder)",
             [&o](Text t, Text n) { o.scene = ReadNonEmpty(t, n, "a scene path"); }),
      Valued("--screenshot", "FILE", "write a PNG of the last frame (with --frames)",
             [&o](Text t, Text n) { o.screenshot = ReadNonEmpty(t, n, "a file name"); }),
      Valued("--width", "W", "window size (default 1280x720)",
             [&o](Text t, Text n) { o.width = ReadCount(t, n, 1, kMaxPixels); }),
      Valued("--height", "H", "", [&o](Text t, Text n) { o.height = ReadCount(t, n, 1, kMaxPixels); }),
      Flag("--no-vsync", "do not wait for the display (pace to the target frame rate)",
           [&o] { o.vsync = false; }),
      Flag("--fixed-step", "windowed: step every frame by --frame-time, however long it took to draw",
           [&o] { o.fixedStep = true; }),
      Flag("--log", "print the debug log to standard output", [&o] { o.log = true; }),
      Flag("--fail-on-error", "exit with status 3 when any error was logged (for tests and tools)",
           [&o] { o.failOnError = true; }),
      Valued("--input", "FILE", "scripted input (pointer presses, moves, releases, keys)",
             [&o](Text t, Text n) { o.inputScript = ReadNonEmpty(t, n, "a file name"); }),
      Valued("--quality", "Q", "render quality: auto (low on a software renderer), low or high",
             [&o](Text t, Text n) {
               const std::string value = ReadNonEmpty(t, n, "auto, low or high");
               // Called only for its check: the result is dropped and the text itself is stored,
               // and only once the call has returned without throwing.
               ParseRenderQuality(value);  // throws std::invalid_argument with the reason
               o.quality = value;
             }),
      Valued("--alloc-report", "FILE",
             "write each frame's heap allocations to FILE (with the allocation probe)",
             [&o](Text t, Text n) { o.allocReport = ReadNonEmpty(t, n, "a file name"); }),
      Flag("--frame-stats",
           "windowed: print frame times and fps per screen state (menu, play, ...) when the run ends",
           [&o] { o.frameStats = true; }),
      Valued("--record", "FILE",
             "write every pointer and key event of the run, with its frame, as an input script",
             [&o](Text t, Text n) { o.recordScript = ReadNonEmpty(t, n, "a file name"); }),
      Flag("--world-hash", "print a hash of the world state (objects, activity, poses) when the run ends",
           [&o] { o.worldHash = true; }),
      Valued("--set", "KEY=VALUE", "a service setting, e.g. rewarded=earned|closed|failed",
             [&o](Text t, Text n) { o.settings.push_back(ReadNonEmpty(t, n, "KEY=VALUE")); }),
  };
}

// The engine's options followed by the application's; two options of one name are a mistake of
// the application's.
std::vector<CommandLineOption> AllOptions(AppOptions& o, const std::string& appName,
                                          const std::vector<CommandLineOption>& extra) {
  std::vector<CommandLineOption> all = EngineOptions(o, appName);
  all.insert(all.end(), extra.begin(), extra.end());
  // Needed because the parser takes the first entry that matches, so a second option of the same
  // name could never be reached.
  std::set<std::string> names;
  for (const CommandLineOption& option : all)
    if (!names.insert(option.name).second)
      throw std::logic_error("two command-line options are named " + option.name);
  return all;
}

std::string Synopsis(const CommandLineOption& option) {
  return option.argument.empty() ? option.name : option.name + " " + option.argument;
}

}  // namespace

AppOptions ParseCommandLine(int argc, const char* const* argv, const std::vector<CommandLineOption>& extra) {
  AppOptions o;
  // Declared after o, whose fields the readers write to directly as the loop below runs them.
  const std::vector<CommandLineOption> options = AllOptions(o, "", extra);  // help texts are not read
  for (int i = 1; i < argc; ++i) {
    // The short form is rewritten before the lookup, so it needs no table entry of its own. The
    // loop starts at 1 because argv[0] is the program.
    const std::string a = std::string(argv[i]) == "-h" ? "--help" : argv[i];
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&a](const CommandLineOption& c) { return c.name == a; });
    if (option == options.end()) throw std::invalid_argument("unknown option '" + a + "' (see --help)");
    if (option->argument.empty()) {
      option->read("");
      continue;
    }
    if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
    // Takes the next argument as the value whatever it looks like, and steps past it: in "--frames
    // 10 --log", i goes from 1 to 2 here and the loop resumes at --log. An option given twice runs
    // its reader twice, so the last value stays, except for --set, which collects them.
    option->read(argv[++i]);
  }
  return o;
}

std::string UsageText(const AppIdentity& app, const std::vector<CommandLineOption>& extra) {
  AppOptions unused;
  const std::vector<CommandLineOption> options = AllOptions(unused, app.name, extra);
  std::string text = "Usage: " + app.name + " [options]\n";
  for (size_t i = 0; i < options.size();) {
    std::string synopsis = Synopsis(options[i]);
    const std::string& help = options[i].help;
    // Steps past the current option, then gathers those after it that have no help text, so the
    // outer loop has no increment of its own.
    for (++i; i < options.size() && options[i].help.empty(); ++i) synopsis += " " + Synopsis(options[i]);
    // Pads to the help column but leaves at least one space: "--width W --height H" has 20
    // characters and grows to 23, while a synopsis of 23 would grow to 24.
    synopsis.resize(std::max(kSynopsisWidth, synopsis.size() + 1), ' ');
    text += "  " + synopsis + help + "\n";
  }
  return text + "A bad option or value exits with status 2.\n";
}

std::string VersionText(const AppIdentity& app) {
  return app.name + " " + app.version;
}

std::string DefaultDataDir(const AppIdentity& app) {
  // A variable that is set but empty counts as unset; otherwise the folder would land at the file
  // system root as "/<name>".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + app.name;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/" + app.name;
  return "./" + app.name + "-data";
}

}  // namespace engine
