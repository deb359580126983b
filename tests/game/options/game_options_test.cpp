// The game's own command-line options, read by the engine's parser: --autostart, and --stage and
// --level counted from 1, with the messages and the usage lines the executable has always had.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/options/game_options.h"
#include "platform/app/command_line.h"

namespace {

// Returns what the parser wrote into the options through the list built on them. The argument
// vector borrows the strings' characters, so args has to outlive the parse; "soccer" fills the
// program name's place at index 0.
game::GameOptions Parse(std::vector<std::string> args) {
  game::GameOptions options;
  std::vector<const char*> argv = {"soccer"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  engine::ParseCommandLine(int(argv.size()), argv.data(), game::GameCommandLineOptions(options));
  return options;
}

TEST(GameOptions, AreReadAmongTheEnginesOptions) {
  // The engine's flag stands between the game's, so neither group has to come first.
  const game::GameOptions o = Parse({"--stage", "2", "--headless", "--autostart", "--level", "3"});
  EXPECT_TRUE(o.autostart);
  EXPECT_EQ(o.stage, 2);
  EXPECT_EQ(o.level, 3);
  const game::GameOptions none = Parse({"--headless"});
  EXPECT_FALSE(none.autostart);
  // -1 marks an option that was not given.
  EXPECT_EQ(none.stage, -1);
  EXPECT_EQ(none.level, -1);
}

TEST(GameOptions, StageAndLevelAreCountsFromOne) {
  // Both sides of the range 1 to 1000000000, and a number with trailing text. A typed -1 must be
  // refused, or it would look like an absent option.
  const std::vector<std::vector<std::string>> cases = {
      {"--stage", "0"}, {"--level", "-1"}, {"--stage", "1000000001"}, {"--level", "2x"}};
  for (const auto& c : cases) {
    try {
      Parse(c);
      ADD_FAILURE() << c[0] << " '" << c[1] << "' was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()),
                c[0] + " '" + c[1] + "': expected a whole number from 1 to 1000000000");
    }
  }
  // With no value following, just the exception's type is checked, not its message.
  EXPECT_THROW(Parse({"--stage"}), std::invalid_argument);
}

TEST(GameOptions, AreListedInTheUsage) {
  game::GameOptions options;
  const std::string usage =
      engine::UsageText({"soccer", "Soccer", "0.1.0"}, game::GameCommandLineOptions(options));
  // The newlines at both ends pin the whole line, column spacing included.
  EXPECT_NE(usage.find("\n  --autostart            press play once the main menu has loaded\n"),
            std::string::npos)
      << usage;
  EXPECT_NE(
      usage.find("\n  --stage N --level M    start at this stage and level (1-based, for developers)\n"),
      std::string::npos)
      << usage;
}

}  // namespace
