#pragma once
// The local platform: what the executable installs at start-up so the game finds its services.
//
//   RegisterLocalPlatformComponents(engine)   the interface and audio component types, their
//                                             systems and the synthesised game sounds
//   InstallLocalServices(engine, settings, headless)
//       haptics, rewarded videos, analytics and the browser, owned by a system of the engine and
//       removed from PlatformServices when the engine goes. Settings ("--set key=value"):
//         rewarded=interactive|earned|closed|failed   answer of rewarded videos (headless default:
//                                                     earned; windowed default: interactive)
//         rewarded_seconds=<s>                        countdown of the interactive stand-in (5)
//         audio=on|off                                off: the silent audio device (headless: off)
//       Keys of other modules are ignored; a bad value of these throws std::invalid_argument.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace engine {

class Engine;
class LocalHaptics;
class LocalRewardedVideo;
class LocalAnalytics;
class LocalBrowser;

struct LocalServiceSettings {
  int rewardedMode = -1;  // LocalRewardedVideo::Mode; -1: chosen by headless
  float rewardedSeconds = 5.0f;
  int audio = -1;  // 1 on, 0 off, -1: chosen by headless

  static LocalServiceSettings Parse(const std::vector<std::string>& settings);
};

class LocalServices : public EngineSystem {
 public:
  LocalServices(const LocalServiceSettings& settings, bool headless);
  ~LocalServices() override;

  void OnUpdatePhase() override;

  LocalHaptics& haptics() { return *_haptics; }
  LocalRewardedVideo& rewardedVideos() { return *_rewarded; }
  LocalAnalytics& analytics() { return *_analytics; }
  LocalBrowser& browser() { return *_browser; }

 private:
  std::unique_ptr<LocalHaptics> _haptics;
  std::unique_ptr<LocalRewardedVideo> _rewarded;
  std::unique_ptr<LocalAnalytics> _analytics;
  std::unique_ptr<LocalBrowser> _browser;
};

void RegisterLocalPlatformComponents(Engine& engine);
LocalServices& InstallLocalServices(Engine& engine, const std::vector<std::string>& settings, bool headless);

}  // namespace engine
