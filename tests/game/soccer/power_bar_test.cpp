// The power bar: the triangle of power over the sweep, the endless yoyo in real time, and the result
// reported when it stops.
#include <vector>

#include <gtest/gtest.h>

#include "game/soccer/power_bar.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

TEST(PowerBarPowerTest, TrianglePeaksInTheMiddle) {
  const std::pair<float, float> cases[] = {
      {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}};
  for (auto [value, power] : cases) EXPECT_FLOAT_EQ(game::PowerBar::PowerOf(value), power) << value;
}

class PowerBarTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* object = engine::GameObject::Create("PowerBar");
    bar = object->AddComponent<game::PowerBar>();
    bar->ui = engine::GameObject::Create("Bar", &object->transform());
    bar->ui->SetActive(false);
    test::KeepForTest(bar->powerValueChanged.Subscribe([this](float p) { powers.push_back(p); }));
    test::KeepForTest(bar->powerSelected.Subscribe([this](game::PowerBarResult r) { results.push_back(r); }));
  }
  game::PowerBar* bar = nullptr;
  std::vector<float> powers;
  std::vector<game::PowerBarResult> results;
};

TEST_F(PowerBarTest, SweepsBackAndForthInRealTimeAndReportsTheStoppedPower) {
  engine::Time::SetTimeScale(0.0f);  // the sweep ignores pauses and slow motion
  bar->StartPowerGame(1.0f);
  EXPECT_TRUE(bar->ui->activeSelf());
  Frames(30, 1.0f / 60);  // half a sweep up
  EXPECT_NEAR(bar->value, 0.5f, 0.02f);
  EXPECT_NEAR(bar->power, 1.0f, 0.04f);
  Frames(60, 1.0f / 60);  // up to 1 and half-way back down
  EXPECT_NEAR(bar->value, 0.5f, 0.02f);
  Frames(20, 1.0f / 60);  // down to a sixth
  EXPECT_NEAR(bar->value, 1.0f / 6, 0.02f);
  ASSERT_FALSE(powers.empty());
  EXPECT_FLOAT_EQ(powers.back(), bar->power);

  bar->StopPowerGame();
  EXPECT_FALSE(bar->ui->activeSelf());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], game::PowerBarResult::MinResult);
  const float stopped = bar->value;
  Frames(20, 1.0f / 60);
  EXPECT_EQ(bar->value, stopped);
}

TEST_F(PowerBarTest, HalfPowerCountsAsMax) {
  bar->power = 0.5f;
  bar->StopPowerGame();
  bar->power = 0.49f;
  bar->StopPowerGame();
  EXPECT_EQ(results, (std::vector{game::PowerBarResult::MaxResult, game::PowerBarResult::MinResult}));
}

}  // namespace
