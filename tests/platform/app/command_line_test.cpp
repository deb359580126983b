// The command line: every option checks its value and names the option and the value when it is bad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/command_line.h"

namespace {

engine::AppOptions Parse(std::vector<std::string> args) {
  std::vector<const char*> argv = {"soccer"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return engine::ParseCommandLine(int(argv.size()), argv.data());
}

TEST(CommandLine, GoodValuesAreRead) {
  engine::AppOptions o = Parse({"--frames", "0", "--seed", "18446744073709551615", "--frame-time", "0.02",
                                "--seconds", "2.5", "--stage", "2", "--level", "3", "--fail-on-error"});
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
  EXPECT_FLOAT_EQ(o.seconds, 2.5f);
  EXPECT_EQ(o.stage, 2);
  EXPECT_EQ(o.level, 3);
  EXPECT_TRUE(o.failOnError);
  EXPECT_FALSE(Parse({}).failOnError);
}

TEST(CommandLine, BadValuesAreRefusedNamingTheOptionAndTheValue) {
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
      {"--stage", "0"},
      {"--level", "-1"},
      {"--data-dir", ""},
      {"--assets", ""},
      {"--scene", ""},
      {"--screenshot", ""},
      {"--input", ""},
      {"--set", ""},
  };
  for (const auto& c : cases) {
    try {
      Parse(c);
      ADD_FAILURE() << c[0] << " '" << c[1] << "' was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c[0] + " '" + c[1] + "'"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Parse({"--frames"}), std::invalid_argument);
  EXPECT_THROW(Parse({"--fast"}), std::invalid_argument);
}

}  // namespace
