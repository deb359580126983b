/*
 * Keeps one process-wide record of four service pointers, which the setters overwrite and the
 * accessors read through a shared null check. Nothing here owns a service or locks the record.
 */
#include "platform/services/platform_services.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {
struct Installed {
  IRewardedVideoService* rewarded = nullptr;
  IAnalyticsService* analytics = nullptr;
  IHaptics* haptics = nullptr;
  IBrowser* browser = nullptr;
};
// A function-local static is built on first call, so a service can be installed even while other
// globals are still being initialised.
Installed& S() {
  static Installed s;
  return s;
}
// Turns an empty slot into a logic_error that names the service, for example "No haptics service
// is installed", instead of letting a null reference escape.
template <class T>
T& Need(T* service, const char* what) {
  if (!service) throw std::logic_error(std::string("No ") + what + " service is installed");
  return *service;
}
}  // namespace

IRewardedVideoService& PlatformServices::rewardedVideos() {
  return Need(S().rewarded, "rewarded video");
}
IAnalyticsService& PlatformServices::analytics() {
  return Need(S().analytics, "analytics");
}
IHaptics& PlatformServices::haptics() {
  return Need(S().haptics, "haptics");
}
IBrowser& PlatformServices::browser() {
  return Need(S().browser, "browser");
}
void PlatformServices::SetRewardedVideos(IRewardedVideoService* s) {
  S().rewarded = s;
}
void PlatformServices::SetAnalytics(IAnalyticsService* s) {
  S().analytics = s;
}
void PlatformServices::SetHaptics(IHaptics* s) {
  S().haptics = s;
}
void PlatformServices::SetBrowser(IBrowser* s) {
  S().browser = s;
}
bool PlatformServices::HasRewardedVideos() {
  return S().rewarded != nullptr;
}
bool PlatformServices::HasAnalytics() {
  return S().analytics != nullptr;
}
bool PlatformServices::HasHaptics() {
  return S().haptics != nullptr;
}
bool PlatformServices::HasBrowser() {
  return S().browser != nullptr;
}

}  // namespace engine
