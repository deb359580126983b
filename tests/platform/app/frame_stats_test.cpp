#include "platform/app/frame_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kSettle = FrameStats::kSettleFrames;

void AddFrames(FrameStats& stats, const char* state, int count, double seconds, int drawCalls = 10) {
  for (int i = 0; i < count; ++i) stats.Add(state, seconds, drawCalls);
}

TEST(FrameStatsTest, EachVisitToAStateLeavesOutItsSettlingFramesAndStatesKeepTheirFirstOrder) {
  FrameStats stats;
  AddFrames(stats, "", 5, 1.0);                 // before the game names a state: "start", all settling
  AddFrames(stats, "menu", kSettle, 0.5, 900);  // loading frames: left out
  AddFrames(stats, "menu", 10, 0.020, 40);
  AddFrames(stats, "play", kSettle + 4, 0.010, 70);
  AddFrames(stats, "menu", kSettle, 0.5, 900);  // a second visit settles again
  AddFrames(stats, "menu", 11, 0.030, 50);
  const auto summaries = stats.Summaries();
  ASSERT_EQ(summaries.size(), 2u);  // "start" counted nothing
  EXPECT_EQ(summaries[0].state, "menu");
  EXPECT_EQ(summaries[0].frames, 21);
  EXPECT_NEAR(summaries[0].meanMs, (10 * 20.0 + 11 * 30.0) / 21, 1e-4);
  EXPECT_EQ(summaries[0].medianDrawCalls, 50);  // the settling frames' 900 calls are left out too
  EXPECT_EQ(summaries[1].state, "play");
  EXPECT_EQ(summaries[1].frames, 4);
  EXPECT_NEAR(summaries[1].fps, 100.0, 1e-2);
  EXPECT_EQ(summaries[1].medianDrawCalls, 70);
}

TEST(FrameStatsTest, MedianAndNinetyFifthPercentileOfOneState) {
  struct Case {
    std::vector<double> ms;
    double median, p95;
  };
  const Case cases[] = {
      {{7}, 7, 7},
      {{4, 2}, 3, 4},
      {{5, 1, 3}, 3, 5},
      // 20 frames: the 95th percentile is the 19th smallest, one slow frame does not make it.
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 50}, 1.5, 3},
  };
  for (const Case& c : cases) {
    FrameStats stats;
    AddFrames(stats, "play", kSettle, 1.0);
    // The draw calls take the frame times' values, so their median is the same.
    for (double ms : c.ms) stats.Add("play", ms / 1e3, int(ms));
    const auto summaries = stats.Summaries();
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].frames, int(c.ms.size()));
    EXPECT_NEAR(summaries[0].medianMs, c.median, 1e-4) << c.ms.size() << " frames";
    EXPECT_NEAR(summaries[0].p95Ms, c.p95, 1e-4) << c.ms.size() << " frames";
    EXPECT_EQ(summaries[0].medianDrawCalls, c.median) << c.ms.size() << " frames";
  }
}

TEST(FrameStatsTest, ReportHasALinePerCountedState) {
  FrameStats stats;
  AddFrames(stats, "menu", kSettle + 3, 0.025, 42);
  const std::string report = stats.Report();
  EXPECT_NE(report.find("menu"), std::string::npos) << report;
  EXPECT_NE(report.find("3 frames"), std::string::npos) << report;
  EXPECT_NE(report.find("40.0 fps"), std::string::npos) << report;
  EXPECT_NE(report.find("42.0 draws"), std::string::npos) << report;
}

}  // namespace
}  // namespace engine
