// The on-screen notice of a failed save: shown at once, for three seconds of real time.
#include <gtest/gtest.h>

#include "game/persistence/save_report.h"
#include "game/ui/save_failed_notice.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "support/engine_fixture.h"

namespace {

class SaveFailedNoticeTest : public testing_support::EngineTest {};

TEST_F(SaveFailedNoticeTest, AFailedSaveShowsTheNoticeForThreeSecondsEvenWhenTheGameIsPaused) {
  game::SaveFailedNotice& notice = game::SaveFailedNotice::Create();
  engine::Transform* lineTransform = notice.gameObject().transform().Find("Line");
  ASSERT_TRUE(lineTransform);
  engine::GameObject* line = &lineTransform->gameObject();
  Frames(1);
  EXPECT_FALSE(line->activeSelf());
  // Scaled time now stands still, so the notice can expire below only by counting real time.
  engine::Time::SetTimeScale(0.0f);
  game::SaveFailed().Invoke("Cannot write x: No space left on device");
  // No frame has run since the event, so the line must be activated within the Invoke call itself.
  EXPECT_TRUE(line->activeSelf());
  Frames(170);  // 2.83 s
  EXPECT_TRUE(notice.showing());
  // 190 frames in all, about 3.17 s, which is past the three-second limit.
  Frames(20);
  EXPECT_FALSE(line->activeSelf());
  // An expired notice must come back for a later failure, still at time scale 0.
  game::SaveFailed().Invoke("again");
  EXPECT_TRUE(line->activeSelf());
}

}  // namespace
