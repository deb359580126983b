/*
 * Carries one reward request from start to answer. RewardEarned only sets a flag; the callback
 * gets it when the video closes.
 */
#include "game/ui/ad_controller.h"

#include "platform/core/log.h"
#include "platform/services/platform_services.h"

namespace game {

void AdController::BeginRewardedAdCampaign(RewardAdRequest newRequest) {
  // Cleared first, or a failed video would answer with the previous one's reward.
  rewardEarned = false;
  request = std::move(newRequest);
  if (!engine::PlatformServices::HasRewardedVideos()) {
    RewardFailedToShow();
    return;
  }
  engine::PlatformServices::rewardedVideos().ShowRewardedVideo("rewarded", *this);
}

void AdController::RewardEarned() {
  rewardEarned = true;
}

void AdController::RewardAdClosed() {
  if (request) request(rewardEarned);
}

void AdController::RewardFailedToShow() {
  engine::Debug::Log("REWARD FAILED TO SHOW");
  RewardAdClosed();
}

}  // namespace game
