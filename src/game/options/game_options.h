#pragma once
// GameOptions: the game's own command-line options (--autostart, --stage N, --level M), read by the
// engine's parser through the table GameCommandLineOptions returns, and used by Boot.
#include <vector>

#include "platform/app/command_line.h"

namespace game {

struct GameOptions {
  bool autostart = false;  // press play once the main menu has loaded
  int stage = -1;          // developer override of the starting stage (1-based; -1: not given)
  int level = -1;          // developer override of the starting level (1-based; -1: not given)
};

// The options' table for engine::ParseCommandLine and engine::UsageText; parsing writes into
// `options`, which must outlive the table. Stage and level are counts from 1; whether the game has
// them is checked by Boot, once the build list is read.
std::vector<engine::CommandLineOption> GameCommandLineOptions(GameOptions& options);

}  // namespace game
