// Slow motion: the freeze to 0.07 in one second of real time, the unfreeze to 1 in a tenth, both
// unslowed by the time scale they set, and restarts from their beginnings.
#include <gtest/gtest.h>

#include "game/flow/time_control.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

class TimeControlTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    control = engine::GameObject::Create("TimeControl")->AddComponent<game::TimeControl>();
    test::KeepForTest(control->timeFreezed.Subscribe([this] { ++freezed; }));
    test::KeepForTest(control->timeUnfreezed.Subscribe([this] { ++unfreezed; }));
  }
  game::TimeControl* control = nullptr;
  int freezed = 0, unfreezed = 0;
};

TEST_F(TimeControlTest, NothingMovesUntilAsked) {
  Frames(30);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeControlTest, FreezeReachesSevenPercentInOneSecondOfRealTime) {
  control->FreezeTime();
  Frames(30);
  const float half = engine::Time::timeScale();
  EXPECT_LT(half, 0.2f);  // out-quint: most of the way in the first half
  EXPECT_GT(half, 0.07f);
  Frames(31);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), game::TimeControl::kFrozenScale);
  EXPECT_EQ(freezed, 1);
  Frames(60);
  EXPECT_EQ(freezed, 1);
}

TEST_F(TimeControlTest, UnfreezeRisesFromSevenPercentToOneWithinATenth) {
  control->UnfreezeTime();  // without a freeze before it
  Frames(1);
  EXPECT_GT(engine::Time::timeScale(), 0.07f);
  EXPECT_LT(engine::Time::timeScale(), 1.0f);
  Frames(6);  // 0.1 s at 60 frames a second, and the frame that completes it
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(unfreezed, 1);
}

TEST_F(TimeControlTest, AReleaseDuringTheFreezeStopsItAndRisesFromSevenPercent) {
  control->FreezeTime();
  Frames(12);  // 0.2 s
  EXPECT_GT(engine::Time::timeScale(), 0.1f);
  control->UnfreezeTime();
  Frames(7);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Frames(60);  // the paused freeze does not take the scale down again
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(freezed, 0);
}

TEST_F(TimeControlTest, ASecondFreezeRestartsFromOne) {
  control->FreezeTime();
  Frames(30);
  control->FreezeTime();
  Frames(1);
  EXPECT_GT(engine::Time::timeScale(), 0.5f);  // back near 1, a frame into the new freeze
  Frames(60);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), game::TimeControl::kFrozenScale);
  EXPECT_EQ(freezed, 1);
}

TEST_F(TimeControlTest, ScaleTimeMovesLinearlyOverRealSeconds) {
  control->StartRoutine(control->ScaleTime(1.0f, 0.0f, 1.0f));
  Frames(30);
  EXPECT_NEAR(engine::Time::timeScale(), 0.5f, 0.02f);
  Frames(31);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
