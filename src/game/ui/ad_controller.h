#pragma once
// AdController: runs one rewarded-video request at a time for the screens that pay rewards. The
// platform's advertising service shows the video and reports back here; the request's callback
// hears once whether the reward was earned. A new request replaces a pending one.
#include <functional>

#include "platform/core/component.h"
#include "platform/services/rewarded_video.h"

namespace game {

using RewardAdRequest = std::function<void(bool)>;

class AdController : public engine::Component, public engine::IRewardedVideoListener {
 public:
  bool rewardEarned = false;
  RewardAdRequest request;

  // Records the request and asks the service for a video (answered "not earned" when there is no
  // advertising service).
  void BeginRewardedAdCampaign(RewardAdRequest newRequest);

  void RewardEarned() override;
  void RewardAdClosed() override;
  void RewardFailedToShow() override;
};

}  // namespace game
