/*
 * Drives the local rewarded-video service through its scripted modes and its on-screen interactive
 * mode, and checks which callbacks a request receives, in which order and when. A recording
 * listener is passed to ShowRewardedVideo; the scripted modes answer it from a later Update, the
 * interactive mode when the countdown ends or the close button is tapped. The scripted tests run
 * without an engine, while the interactive ones advance engine frames and service updates in step,
 * because the overlay is made of game objects.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/services/local_rewarded_video.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

// Counters alone could not tell earned-then-closed from the reverse, so the sequence is kept as
// well.
struct Listener : engine::IRewardedVideoListener {
  int earned = 0, closed = 0, failed = 0;
  std::vector<std::string> order;
  void RewardEarned() override {
    ++earned;
    order.push_back("earned");
  }
  void RewardAdClosed() override {
    ++closed;
    order.push_back("closed");
  }
  void RewardFailedToShow() override {
    ++failed;
    order.push_back("failed");
  }
  // Earned is left out because it does not finish a request: {earned, closed} counts as one
  // answer, just like {closed} or {failed}.
  int answers() const { return closed + failed; }
};

using Mode = engine::LocalRewardedVideo::Mode;

TEST(RewardedVideo, ScriptedOutcomesAnswerEachRequestExactlyOnceOnTheNextFrame) {
  struct Case {
    Mode mode;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {Mode::Earned, {"earned", "closed"}}, {Mode::Closed, {"closed"}}, {Mode::Failed, {"failed"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    engine::LocalRewardedVideo service(c.mode);
    Listener first, second;
    service.ShowRewardedVideo("double_reward", first);
    EXPECT_TRUE(first.order.empty()) << "never answered from inside the request";
    service.Update(1.0f / 60);
    EXPECT_EQ(first.order, c.order);
    // Half a second of further frames would expose an answer that is repeated.
    for (int i = 0; i < 30; ++i) service.Update(1.0f / 60);
    EXPECT_EQ(first.order, c.order) << "answered once";

    service.ShowRewardedVideo("retry", second);  // a new request gets its own answer
    service.Update(1.0f / 60);
    EXPECT_EQ(second.order, c.order);
    EXPECT_EQ(first.order, c.order);
  }
}

TEST(RewardedVideo, ASecondRequestBeforeTheAnswerReplacesTheFirst) {
  for (Mode mode : {Mode::Earned, Mode::Closed, Mode::Failed}) {
    SCOPED_TRACE(int(mode));
    engine::LocalRewardedVideo service(mode);
    Listener first, second;
    service.ShowRewardedVideo("double_reward", first);
    // No Update runs between the two requests, so the first is still pending when it is replaced.
    service.ShowRewardedVideo("double_reward", second);
    for (int i = 0; i < 5; ++i) service.Update(1.0f / 60);
    EXPECT_TRUE(first.order.empty());
    EXPECT_EQ(second.answers(), 1);
  }
}

TEST(RewardedVideo, AListenerMayAskAgainWhileBeingAnswered) {
  engine::LocalRewardedVideo service(Mode::Failed);
  struct Retry : Listener {
    engine::LocalRewardedVideo* service = nullptr;
    void RewardFailedToShow() override {
      Listener::RewardFailedToShow();
      // The base method has already raised the count, so the first failure sees 1 and asks again,
      // while the second sees 2 and stops.
      if (failed == 1) service->ShowRewardedVideo("again", *this);
    }
  } retry;
  retry.service = &service;
  service.ShowRewardedVideo("first", retry);
  // The request made inside this Update has to wait for the next one, which is why one failure is
  // expected here and not two.
  service.Update(0.016f);
  EXPECT_EQ(retry.failed, 1);
  service.Update(0.016f);
  EXPECT_EQ(retry.failed, 2);
}

class InteractiveRewardedVideo : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1280, 720);
    engine::ui::RegisterUiComponents(engine());
    ui().SetPointerSource({});
  }
  engine::ui::UiSystem& ui() { return engine::ui::UiSystem::Get(); }
  // Frames of the engine with the service updated as the services system would.
  void Run(engine::LocalRewardedVideo& service, float seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 2.5 s gives int(150.5) = 150
    // frames.
    for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) {
      Frames(1);
      service.Update(1.0f / 60);
    }
  }
  void TapClose(engine::LocalRewardedVideo& service) {
    // Layout comes first so that the button's screen rectangle is up to date when its centre is
    // read.
    ui().Layout();
    auto* close = service.overlay()->transform().Find("Close");
    // A fatal assertion returns only from this helper; the calling test carries on.
    ASSERT_NE(close, nullptr);
    glm::vec2 p = close->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect().center();
    // Press and release at the same point make one tap.
    ui().ProcessPointer({p, true, true, false});
    ui().ProcessPointer({p, false, false, true});
  }
};

TEST_F(InteractiveRewardedVideo, ClosingBeforeTheCountdownEndsEarnsNothing) {
  engine::LocalRewardedVideo service(Mode::Interactive, 3.0f);
  Listener listener;
  service.ShowRewardedVideo("retry", listener);
  ASSERT_NE(service.overlay(), nullptr);
  EXPECT_TRUE(service.IsShowing());
  Run(service, 1.0f);
  // Sixty updates take 1 s off the 3 s countdown; the tolerance is slightly more than one frame of
  // 0.0167 s.
  EXPECT_NEAR(service.remaining(), 2.0f, 0.02f);
  TapClose(service);
  EXPECT_EQ(listener.order, std::vector<std::string>{"closed"});
  EXPECT_FALSE(service.IsShowing());
  // Only 2 s were left, so a countdown that survived the close would add "earned" within these 5
  // s.
  Run(service, 5.0f);
  EXPECT_EQ(listener.order, std::vector<std::string>{"closed"});
  EXPECT_EQ(service.overlay(), nullptr);
}

TEST_F(InteractiveRewardedVideo, CompletedCountdownEarnsThenCloseAnswers) {
  engine::LocalRewardedVideo service(Mode::Interactive, 3.0f);
  Listener listener, intruder;
  service.ShowRewardedVideo("double_reward", listener);
  Run(service, 1.0f);
  service.ShowRewardedVideo("other", intruder);  // replaces the first: its countdown starts again
  // The first request had 2 s left, so an inherited countdown would have paid out by now. A fresh
  // one needs 3 s and ends during the next Run.
  Run(service, 2.5f);
  EXPECT_TRUE(intruder.order.empty());
  Run(service, 1.0f);
  EXPECT_EQ(intruder.order, std::vector<std::string>{"earned"});
  TapClose(service);
  EXPECT_EQ(intruder.order, (std::vector<std::string>{"earned", "closed"}));
  EXPECT_TRUE(listener.order.empty()) << "a replaced request is never answered";
  Frames(2);
  EXPECT_EQ(engine::GameObject::Find("RewardedVideoOverlay"), nullptr) << "the overlay is gone";
}

}  // namespace
