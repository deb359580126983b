#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/engine_fixture.h"

namespace {

using engine::Debug;

// Two runs appended to one file, each logging during start-up before its header is known: every
// run's lines follow its own header, in the order they were logged, and captures see them at once.
TEST(LogTest, EachRunInTheFileStartsWithItsHeaderThoughStartUpLoggedBeforeIt) {
  const auto folder = testing_support::MakeTempFolder("soccer-log");
  const std::string path = (folder / "log.txt").string();
  for (const char* run : {"one", "two"}) {
    engine::LogCapture capture;
    Debug::HoldUntilHeader();
    Debug::SetLogFile(path);
    Debug::Log(std::string("start-up of run ") + run);
    Debug::LogError("a broken record");
    EXPECT_EQ(capture.entries().size(), 2u) << "captures do not wait for the header";
    Debug::WriteHeader(std::string("=== run ") + run);
    Debug::Log("a frame");
    Debug::SetLogFile("");
  }
  EXPECT_EQ(testing_support::ReadTextFile(path),
            "=== run one\nstart-up of run one\nERROR: a broken record\na frame\n"
            "=== run two\nstart-up of run two\nERROR: a broken record\na frame\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
