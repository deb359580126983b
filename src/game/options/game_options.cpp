/*
 * Ties each command-line switch to a field of one GameOptions. A row holds the switch, the name of
 * its value, its help text and a handler that writes the field through a reference, so the options
 * must still exist when the parser runs the handlers. Rows with an empty value name are flags:
 * their handlers ignore the text and set a bool. The other handlers turn the text into a number or
 * a path.
 */
#include "game/options/game_options.h"

#include "platform/app/command_line.h"
#include "platform/app/option_values.h"

namespace game {

// No handler looks at another option, so --json or --search without --validate-levels is stored
// like any other and not noticed here.
std::vector<engine::CommandLineOption> GameCommandLineOptions(GameOptions& options) {
  return {
      {"--autostart", "", "press play once the main menu has loaded",
       [&options](const std::string&) { options.autostart = true; }},
      {"--stage", "N", "start at this stage and level (1-based, for developers)",
       [&options](const std::string& text) {
         // The lower bound of 1 keeps a given stage apart from the -1 that stands for not given.
         options.stage = engine::ReadCount(text, "--stage", 1, engine::kMaxOptionCount);
       }},
      // Shares the line of --stage in the usage text.
      {"--level", "M", "",
       [&options](const std::string& text) {
         options.level = engine::ReadCount(text, "--level", 1, engine::kMaxOptionCount);
       }},
      {"--level-file", "PATH", "play this level scene file (outside the build list) at once",
       [&options](const std::string& text) {
         options.levelFile = engine::ReadNonEmpty(text, "--level-file", "a level scene file");
       }},
      {"--validate-levels", "", "play every level headless and report whether each can be won and lost",
       [&options](const std::string&) { options.validateLevels = true; }},
      {"--json", "", "with --validate-levels: print the report as JSON",
       [&options](const std::string&) { options.json = true; }},
      {"--search", "N", "with --validate-levels: inputs tried per level (default 64)",
       [&options](const std::string& text) {
         options.search = engine::ReadCount(text, "--search", 1, engine::kMaxOptionCount);
       }},
      {"--keeper-shots", "N",
       "with --validate-levels: shots at each point of a 5 x 3 grid over the goal mouth (default 4; 0: none)",
       [&options](const std::string& text) {
         // Zero is let in here, unlike in the other counts, because it turns the keeper shots off.
         options.keeperShots = engine::ReadCount(text, "--keeper-shots", 0, engine::kMaxOptionCount);
       }},
      {"--until-won", "",
       "with --validate-levels: stop a level's search at its first win (the win share counts the inputs "
       "tried)",
       [&options](const std::string&) { options.untilWon = true; }},
      {"--aim-grid", "",
       "with --validate-levels: list each grid point's shots: the aim error and the keeper's saves met",
       [&options](const std::string&) { options.aimGrid = true; }},
      {"--soak", "N",
       "play N level attempts with random taps, drags, keys and button presses, and report wins, losses, "
       "frames, errors and memory",
       [&options](const std::string& text) {
         options.soak = engine::ReadCount(text, "--soak", 1, engine::kMaxOptionCount);
       }},
      {"--jobs", "N", "with --validate-levels: attempts played at once (default: one per core)",
       [&options](const std::string& text) { options.jobs = engine::ReadCount(text, "--jobs", 1, 256); }},
  };
}

}  // namespace game
