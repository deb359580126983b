/*
 * Puts recorders in place of the platform's analytics and rewarded videos. Constructing
 * InstalledServices registers both; calls from the game then append to vectors or leave a listener
 * pending, for a test to inspect or answer. The registry is given plain pointers into that object,
 * so it has to outlive the game code that uses the services.
 */
#pragma once
// Test doubles of the platform services the game's application scope calls, installed for the
// lifetime of the object and removed afterwards.
#include <string>
#include <utility>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/services/platform_services.h"
#include "platform/services/rewarded_video.h"

namespace testing_support {

class RecordingAnalytics : public engine::IAnalyticsService {
 public:
  int initialized = 0;
  std::vector<std::pair<std::string, int>> levels;  // {"start" | "complete" | "fail" | "reset", n}
  std::vector<std::pair<std::string, std::string>> custom;

  void Initialize() override { ++initialized; }
  void LevelStart(int n) override { levels.emplace_back("start", n); }
  void LevelComplete(int n) override { levels.emplace_back("complete", n); }
  void LevelFail(int n) override { levels.emplace_back("fail", n); }
  void LevelReset(int n) override { levels.emplace_back("reset", n); }
  void CustomEvent(const std::string& name, const std::string& value) override {
    custom.emplace_back(name, value);
  }
};

class ScriptedRewardedVideos : public engine::IRewardedVideoService {
 public:
  // Borrowed from the latest request; a second request replaces it. Nothing here resets it, so
  // IsShowing stays true until the test sets it to null.
  engine::IRewardedVideoListener* pending = nullptr;
  void ShowRewardedVideo(const std::string&, engine::IRewardedVideoListener& listener) override {
    pending = &listener;
  }
  bool IsShowing() const override { return pending != nullptr; }
};

struct InstalledServices {
  RecordingAnalytics analytics;
  ScriptedRewardedVideos videos;
  InstalledServices() {
    engine::PlatformServices::SetAnalytics(&analytics);
    engine::PlatformServices::SetRewardedVideos(&videos);
  }
  ~InstalledServices() {
    engine::PlatformServices::SetAnalytics(nullptr);
    engine::PlatformServices::SetRewardedVideos(nullptr);
  }
  // A copy's destructor would unregister the services while the original is still in use.
  InstalledServices(const InstalledServices&) = delete;
  InstalledServices& operator=(const InstalledServices&) = delete;
};

}  // namespace testing_support
