#include "platform/core/quiet_stderr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/engine_fixture.h"

namespace {

// Standard error goes to a file for the test; what a library writes to descriptor 2 while a
// QuietStderr lives is dropped, and what is written after it reaches the file again.
TEST(QuietStderrTest, DropsWhatIsWrittenWhileItLivesAndRestoresStandardErrorAfter) {
  const auto folder = testing_support::MakeTempFolder("soccer-quiet-stderr");
  const std::string path = (folder / "stderr.txt").string();
  std::fflush(stderr);
  const int original = dup(STDERR_FILENO);
  ASSERT_NE(std::freopen(path.c_str(), "w", stderr), nullptr);

  std::fputs("before\n", stderr);
  {
    engine::QuietStderr quiet;
    std::fputs("library noise\n", stderr);
    ASSERT_EQ(write(STDERR_FILENO, "raw noise\n", 10), 10);
  }
  std::fputs("after\n", stderr);
  std::fflush(stderr);

  dup2(original, STDERR_FILENO);
  close(original);
  EXPECT_EQ(testing_support::ReadTextFile(path), "before\nafter\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
