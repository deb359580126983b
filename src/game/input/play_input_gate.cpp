/*
 * Asks whether a video service exists before querying it; without one, play input is open.
 */
#include "game/input/play_input_gate.h"

#include "platform/services/platform_services.h"
#include "platform/services/rewarded_video.h"

namespace game {

bool PlayInputOpen() {
  return !engine::PlatformServices::HasRewardedVideos() ||
         !engine::PlatformServices::rewardedVideos().IsShowing();
}

}  // namespace game
