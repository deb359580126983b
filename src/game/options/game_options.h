#pragma once
// GameOptions: the game's own command-line options (--autostart, --stage N, --level M,
// --level-file PATH), read by the engine's parser through the table GameCommandLineOptions returns,
// and used by Boot.
#include <string>
#include <vector>

namespace engine {
struct CommandLineOption;  // command_line.h, where the table is used
}

namespace game {

struct GameOptions {
  bool autostart = false;  // press play once the main menu has loaded
  int stage = -1;          // developer override of the starting stage (1-based; -1: not given)
  int level = -1;          // developer override of the starting level (1-based; -1: not given)
  std::string levelFile;   // play this level scene (a file outside the build list) on every attempt

  // --validate-levels: play the levels (or the level file) headless and report on each, instead of
  // running the game; --json prints the report as JSON, --search N tries N inputs per level,
  // --keeper-shots N shoots N times at each point of the aim grid over the goal mouth, --aim-grid
  // lists those points in the table, --until-won stops a level's search at its first win, --jobs N
  // plays N attempts at once (0: one per core).
  bool validateLevels = false;
  bool json = false;
  int search = 64;
  int keeperShots = 4;
  bool aimGrid = false;
  bool untilWon = false;
  int jobs = 0;

  // --soak N: play N level attempts with random input through the real flow, then quit.
  int soak = 0;
};

// The options' table for engine::ParseCommandLine and engine::UsageText; parsing writes into
// `options`, which must outlive the table. Stage and level are counts from 1; whether the game has
// them is checked by Boot, once the build list is read.
std::vector<engine::CommandLineOption> GameCommandLineOptions(GameOptions& options);

}  // namespace game
