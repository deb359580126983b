#pragma once
// PlatformServices: where the game finds the platform's services. The executable installs the local
// implementations at start-up; tests install their own. Each accessor throws std::logic_error when
// nothing is installed, so a missing service fails loudly instead of silently doing nothing.
namespace engine {

class IRewardedVideoService;
class IAnalyticsService;
class IHaptics;
class IBrowser;

class PlatformServices {
 public:
  static IRewardedVideoService& rewardedVideos();
  static IAnalyticsService& analytics();
  static IHaptics& haptics();
  static IBrowser& browser();

  // The services are owned by the caller and must outlive their use; nullptr removes one.
  static void SetRewardedVideos(IRewardedVideoService* service);
  static void SetAnalytics(IAnalyticsService* service);
  static void SetHaptics(IHaptics* service);
  static void SetBrowser(IBrowser* service);
  static bool HasRewardedVideos();
  static bool HasAnalytics();
  static bool HasHaptics();
  static bool HasBrowser();
};

}  // namespace engine
