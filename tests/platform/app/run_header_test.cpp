/*
 * Pins the run header's exact text from fixed inputs; the start time is passed in, so the result
 * doesn't depend on the clock.
 */
#include "platform/app/run_header.h"

#include <gtest/gtest.h>

namespace {

TEST(RunHeaderTest, NamesTheProgramItsVersionTheUtcStartTheSeedAndTheGraphics) {
  const engine::AppIdentity app{"game", "Game", "2.3.4"};
  EXPECT_EQ(
      engine::RunHeader(app, 42, "OpenGL ES 3.0, llvmpipe, OpenGL ES 3.0 Mesa", std::time_t(1798200000)),
      "=== game 2.3.4 | 2026-12-25 12:00:00 UTC | seed 42 | GL: OpenGL ES 3.0, llvmpipe, OpenGL ES 3.0 Mesa");
}

}  // namespace
