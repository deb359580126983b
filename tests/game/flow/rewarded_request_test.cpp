// The ad controller on the local rewarded-video service: one request at a time, each caller answered
// at most once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/ad_controller.h"
#include "platform/core/game_object.h"
#include "platform/services/local_rewarded_video.h"
#include "platform/services/platform_services.h"
#include "support/engine_fixture.h"

namespace {

using Mode = engine::LocalRewardedVideo::Mode;

class RewardedRequestTest : public testing_support::EngineTest {
 protected:
  // Each service lives only inside the test's loop, so by now the registered pointer refers to a
  // destroyed object; it is cleared before the base teardown runs.
  void TearDown() override {
    engine::PlatformServices::SetRewardedVideos(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(RewardedRequestTest, ASecondRequestReplacesTheFirstAndIsAnsweredOnce) {
  for (Mode mode : {Mode::Earned, Mode::Closed, Mode::Failed}) {
    SCOPED_TRACE(int(mode));
    engine::LocalRewardedVideo videos(mode);
    engine::PlatformServices::SetRewardedVideos(&videos);
    auto* ads = engine::GameObject::Create("AdController")->AddComponent<game::AdController>();
    std::vector<int> first, second;
    ads->BeginRewardedAdCampaign([&](bool earned) { first.push_back(earned); });
    ads->BeginRewardedAdCampaign([&](bool earned) { second.push_back(earned); });
    // The service is stepped by hand, ten times 1/60 s or about 0.17 s, with no engine frame
    // before the checks.
    for (int i = 0; i < 10; ++i) videos.Update(1.0f / 60);
    EXPECT_TRUE(first.empty());
    // Exactly one element, 1 for Earned and 0 for Closed or Failed, so a repeated answer fails as
    // surely as a missing one.
    EXPECT_THAT(second, testing::ElementsAre(mode == Mode::Earned ? 1 : 0));
    engine::GameObject::Destroy(&ads->gameObject());
    // Runs while this round's service still exists, before the next mode builds its own.
    Frames(1);
  }
}

}  // namespace
