#include "game/options/game_options.h"

#include "platform/app/option_values.h"

namespace game {

std::vector<engine::CommandLineOption> GameCommandLineOptions(GameOptions& options) {
  return {
      {"--autostart", "", "press play once the main menu has loaded",
       [&options](const std::string&) { options.autostart = true; }},
      {"--stage", "N", "start at this stage and level (1-based, for developers)",
       [&options](const std::string& text) {
         options.stage = engine::ReadCount(text, "--stage", 1, engine::kMaxOptionCount);
       }},
      // Shares the line of --stage in the usage text.
      {"--level", "M", "",
       [&options](const std::string& text) {
         options.level = engine::ReadCount(text, "--level", 1, engine::kMaxOptionCount);
       }},
  };
}

}  // namespace game
