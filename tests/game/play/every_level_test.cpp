// Every level of the build can be won: good taps take the side past its defenders into the penalty
// field, and a shot aimed away from the keeper's save scores.
#include <string>

#include <gtest/gtest.h>

#include "game/play/play_fixture.h"

namespace {

struct LevelCase {
  int stage;
  int level;
};

class EveryLevelTest : public testing_support::PlayTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(EveryLevelTest, IsWonByGoodTapsAndAShotAwayFromTheKeeper) {
  StartLevel(GetParam().stage, GetParam().level);
  AttackWithGoodTaps();
  ShootAwayFromTheKeeper();
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(defeats, 0);
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

std::vector<LevelCase> AllLevels() {
  std::vector<LevelCase> all;
  for (int stage = 1; stage <= 6; ++stage)
    for (int level = 1; level <= 3; ++level) all.push_back({stage, level});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, testing::ValuesIn(AllLevels()),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                           return "Level_" + std::to_string(info.param.stage) + "_" +
                                  std::to_string(info.param.level);
                         });

}  // namespace
