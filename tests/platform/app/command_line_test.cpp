// The command line: every option checks its value and names the option and the value when it is
// bad; an application's own options are parsed, checked and listed like the engine's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/app/option_values.h"

namespace {

// Turns a list of arguments into the argc and argv that main would get, with "app" in the place of
// the program name. The argv pointers refer to the strings in `args`, which stay alive and
// unchanged until the call is over.
engine::AppOptions Parse(std::vector<std::string> args,
                         const std::vector<engine::CommandLineOption>& extra = {}) {
  std::vector<const char*> argv = {"app"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return engine::ParseCommandLine(int(argv.size()), argv.data(), extra);
}

// The invalid_argument message of parsing `args`, or a failure when they are accepted.
std::string Refusal(std::vector<std::string> args, const std::vector<engine::CommandLineOption>& extra = {}) {
  try {
    // The result is dropped, as the exception is what matters. An exception of another type is not
    // caught here and fails the calling test.
    Parse(args, extra);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  // ADD_FAILURE records the failure and carries on. FAIL() could not be used because it contains a
  // plain return, which does not compile in a function returning a string.
  ADD_FAILURE() << args[0] << " was accepted";
  return {};
}

TEST(CommandLine, GoodValuesAreRead) {
  // The seed is 2^64 - 1, the largest 64-bit value, and 0 is the smallest frame count. A repeated
  // --set adds to the list in the order given.
  engine::AppOptions o = Parse({"--frames", "0", "--seed", "18446744073709551615", "--frame-time", "0.02",
                                "--seconds", "2.5", "--fail-on-error", "--set", "a=1", "--set", "b=2", "-h"});
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
  EXPECT_FLOAT_EQ(o.seconds, 2.5f);
  EXPECT_TRUE(o.failOnError);
  EXPECT_EQ(o.settings, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_TRUE(o.help);
  EXPECT_FALSE(Parse({}).failOnError);
}

TEST(CommandLine, BadValuesAreRefusedNamingTheOptionAndTheValue) {
  // Many values sit just past a limit or are forms that the C conversion functions would let
  // through. 18446744073709551616 is one more than the largest seed, 99999999999 does not fit a
  // 32-bit int, and 1e40 does not fit a float. strtoull would skip the blank in " 5", stop quietly
  // after the 12 in "12abc", and wrap "-1" round to a huge number.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "-1"},
      {"--frames", "12abc"},
      {"--frames", " 5"},
      {"--frames", "1e3"},
      {"--frames", "99999999999"},
      {"--seed", "-1"},
      {"--seed", "12abc"},
      {"--seed", "+3"},
      {"--seed", "18446744073709551616"},
      {"--frame-time", "nan"},
      {"--frame-time", "inf"},
      {"--frame-time", "0"},
      {"--frame-time", "2"},
      {"--seconds", "nan"},
      {"--seconds", "-1"},
      {"--seconds", "1e40"},
      {"--width", "0"},
      {"--height", "-720"},
      {"--data-dir", ""},
      {"--assets", ""},
      {"--scene", ""},
      {"--screenshot", ""},
      {"--input", ""},
      {"--set", ""},
  };
  // The message must quote the value right after the option, for example --frames '12abc'. An
  // empty value therefore shows up as a pair of quotes, unlike a missing one, which has its own
  // message below.
  for (const auto& c : cases)
    EXPECT_NE(Refusal(c).find(c[0] + " '" + c[1] + "'"), std::string::npos) << c[0] << " '" << c[1] << "'";
  EXPECT_EQ(Refusal({"--frames"}), "--frames needs a value");
  EXPECT_EQ(Refusal({"--fast"}), "unknown option '--fast' (see --help)");
}

// An application with a counted option, a flag, an option sharing the line of the one before, and
// one that words its own refusal.
struct AppFixture {
  int laps = 0;
  bool mirrored = false;
  std::string lane;
  std::string weather;
  // An entry holds the name, the value's placeholder, the help text and the handler. An empty
  // placeholder marks a flag that takes no value. The handlers capture `this`, so they write into
  // the very AppFixture they were made in, even when called through a copy of the list.
  std::vector<engine::CommandLineOption> options = {
      {"--laps", "N", "race this many laps",
       [this](const std::string& text) { laps = engine::ReadCount(text, "--laps", 1, 99); }},
      {"--mirrored", "", "race the track the other way round",
       [this](const std::string&) { mirrored = true; }},
      {"--lane", "L", "", [this](const std::string& text) { lane = text; }},
      {"--weather", "W", "rain or sun",
       [this](const std::string& text) {
         // The check comes before the assignment, so a refused value leaves `weather` as it was.
         // The text thrown here reaches the caller without an option name added in front.
         if (text != "rain" && text != "sun") throw std::invalid_argument("no weather called " + text);
         weather = text;
       }},
  };
};

TEST(CommandLine, ApplicationOptionsAreParsedWithTheEngines) {
  AppFixture app;
  // Engine options stand between the application's own. --mirrored is followed directly by --lane,
  // which would be swallowed as its value if the flag expected one.
  const engine::AppOptions o = Parse(
      {"--laps", "12", "--frames", "5", "--mirrored", "--lane", "inside", "--weather", "sun"}, app.options);
  EXPECT_EQ(app.laps, 12);
  EXPECT_TRUE(app.mirrored);
  EXPECT_EQ(app.lane, "inside");
  EXPECT_EQ(app.weather, "sun");
  EXPECT_EQ(o.frames, 5);

  // A second fixture starts from the defaults, which must survive parsing because no handler runs
  // for an option that was not given.
  AppFixture untouched;
  Parse({"--headless"}, untouched.options);
  EXPECT_EQ(untouched.laps, 0);
  EXPECT_FALSE(untouched.mirrored);
}

TEST(CommandLine, ApplicationOptionsAreRefusedWithTheirOwnMessage) {
  AppFixture app;
  EXPECT_EQ(Refusal({"--laps", "0"}, app.options), "--laps '0': expected a whole number from 1 to 99");
  EXPECT_EQ(Refusal({"--laps", "x"}, app.options), "--laps 'x': expected a whole number from 1 to 99");
  EXPECT_EQ(Refusal({"--weather", "fog"}, app.options), "no weather called fog");
  EXPECT_EQ(Refusal({"--laps"}, app.options), "--laps needs a value");
  // An option only exists for the application that adds it.
  EXPECT_EQ(Refusal({"--laps", "3"}), "unknown option '--laps' (see --help)");
  // A second option of one name is the application's mistake, not the user's.
  std::vector<engine::CommandLineOption> clash = app.options;
  // The engine already has a --seed. The clash is reported even with no arguments to parse, and as
  // a logic_error, so code that catches invalid_argument for the user's mistakes does not take it
  // for one.
  clash.push_back({"--seed", "N", "my own seed", [](const std::string&) {}});
  EXPECT_THROW(Parse({}, clash), std::logic_error);
}

TEST(CommandLine, UsageListsTheApplicationsOptionsAfterTheEngines) {
  AppFixture app;
  const engine::AppIdentity identity{"racer", "Racer", "2.1.0"};
  const std::string usage = engine::UsageText(identity, app.options);
  EXPECT_EQ(usage.rfind("Usage: racer [options]\n", 0), 0u) << usage;
  // The newlines at both ends tie the match to one complete line, so the indent and the column of
  // the help text are checked too.
  EXPECT_NE(usage.find("\n  --data-dir DIR         user data folder (default $XDG_DATA_HOME/racer)\n"),
            std::string::npos);
  EXPECT_NE(usage.find("\n  --width W --height H   window size (default 1280x720)\n"), std::string::npos);
  const std::string own =
      "\n  --laps N               race this many laps\n"
      "  --mirrored --lane L    race the track the other way round\n"
      "  --weather W            rain or sun\n";
  const size_t at = usage.find(own);
  // npos is the largest size_t, so without this stop the comparison below would pass even if the
  // block were absent.
  ASSERT_NE(at, std::string::npos) << usage;
  EXPECT_GT(at, usage.find("--set KEY=VALUE"));
  EXPECT_EQ(engine::VersionText(identity), "racer 2.1.0");
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string before Set runs, because the pointer from getenv may
    // stop being valid once the variable changes. `_old` stays empty if the variable was not set,
    // which is different from set to "", and the destructor restores either state.
    if (const char* old = std::getenv(name)) _old = old;
    Set(value);
  }
  ~ScopedEnv() { Set(_old ? _old->c_str() : nullptr); }

 private:
  // A null value removes the variable. The 1 passed to setenv lets it replace a value that is
  // already there.
  void Set(const char* value) {
    if (value)
      setenv(_name, value, 1);
    else
      unsetenv(_name);
  }

  // Just the pointer is kept, so the name must outlive the object; the string literals used below
  // do.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(CommandLine, DefaultDataFolderIsNamedAfterTheApplication) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // An XDG_DATA_HOME that is set but empty counts as not set and falls back to HOME. With neither
  // variable the folder lies under the current directory.
  const Case cases[] = {{"/xdg", "/home/u", "/xdg/racer"},
                        {"", "/home/u", "/home/u/.local/share/racer"},
                        {nullptr, "/home/u", "/home/u/.local/share/racer"},
                        {nullptr, nullptr, "./racer-data"}};
  for (const Case& c : cases) {
    // Both variables are put back at the end of each pass, so no case sees the values of the one
    // before.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::DefaultDataDir({"racer", "Racer", "2.1.0"}), c.folder);
  }
}

}  // namespace
