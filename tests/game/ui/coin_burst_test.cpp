// The reward screen's coin burst: coins fly from a point into the balance in real time.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/ui/coin_burst.h"
#include "platform/core/handle.h"
#include "platform/core/time.h"
#include "platform/ui/ui_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

class CoinBurstTest : public ui_testing::UiTest {};

TEST_F(CoinBurstTest, CoinsFlyFromThePointIntoTheTargetInRealTime) {
  auto* canvas = MakeCanvas();
  auto* layer = MakeRect(canvas, "Burst", {0, 0}, {0, 0}, {0, 0}, {0, 0});
  layer->StretchToParent();
  auto* balance = MakeRect(canvas, "Balance", {1, 0}, {1, 0}, {200, 60}, {-20, 20});  // centre (1160, 50)
  auto* burst = layer->gameObject().AddComponent<game::CoinBurst>();
  burst->target = engine::Handle<engine::ui::RectTransform>(balance);
  burst->maxCoins = 10;
  int arrived = 0, completed = 0;
  test::KeepForTest(burst->coinArrived.Subscribe([&] { ++arrived; }));
  test::KeepForTest(burst->completed.Subscribe([&] { ++completed; }));
  engine::Time::SetTimeScale(0.0f);  // paused: the burst still runs
  Frames(1);

  // Fifty are asked for, but maxCoins caps the burst at ten coins in flight.
  burst->Play(50, {640, 500});
  EXPECT_EQ(burst->flyingCount(), 10);
  Frames(1);
  auto* first =
      layer->gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::ui::RectTransform>();
  EXPECT_LT(glm::distance(first->position(), glm::vec2(640, 500)), 60.0f) << "starts near the burst point";

  // At 60 frames a second this stops about ten frames before the burst ends. Some coins have
  // landed and others have not, so they arrive one after another, and completed waits for the
  // last. The next 12 frames pass the end with a little to spare for the rounding down.
  Frames(int(burst->DurationFor(10) * 60.0f) - 10);
  EXPECT_GT(arrived, 0);
  EXPECT_LT(arrived, 10);
  EXPECT_EQ(completed, 0);
  Frames(12);
  EXPECT_EQ(arrived, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(burst->playing());
  // The coins are looked for one frame after completion, which leaves time for their objects to be
  // removed.
  Frames(1);
  EXPECT_EQ(layer->gameObject().transform().childCount(), 0) << "the coins are gone";
  // The time scale is global, so the pause is undone here.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
