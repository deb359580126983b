#pragma once
// The advertising service's rewarded videos. A request shows one video; the service reports back
// through the listener exactly once per request: earned (watched far enough, reported before the
// close), then closed; or failed (could not be shown).
#include <string>

namespace engine {

class IRewardedVideoListener {
 public:
  virtual ~IRewardedVideoListener() = default;
  virtual void RewardEarned() = 0;
  virtual void RewardAdClosed() = 0;
  virtual void RewardFailedToShow() = 0;
};

class IRewardedVideoService {
 public:
  virtual ~IRewardedVideoService() = default;
  // Shows a video for placement; the listener must outlive the answer.
  virtual void ShowRewardedVideo(const std::string& placement, IRewardedVideoListener& listener) = 0;
  virtual bool IsShowing() const = 0;
};

}  // namespace engine
