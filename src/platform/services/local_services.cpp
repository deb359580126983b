/*
 * Turns start-up settings into the four local services and publishes them through
 * PlatformServices. InstallLocalServices parses the settings, silences audio if asked and adds
 * LocalServices to the engine as a system. That system's constructor builds and publishes the
 * services, its update phase drives the rewarded video, and its destructor withdraws them. Choices
 * left at -1 by the settings are decided by whether the run is headless.
 */
#include "platform/services/local_services.h"

#include <stdexcept>

#include "platform/audio/audio_components.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_browser.h"
#include "platform/services/local_haptics.h"
#include "platform/services/local_rewarded_video.h"
#include "platform/services/platform_services.h"
#include "platform/ui/ui_components.h"

namespace engine {

LocalServiceSettings LocalServiceSettings::Parse(const std::vector<std::string>& settings) {
  LocalServiceSettings s;
  for (const std::string& entry : settings) {
    // Splits at the first '=' only. An entry without one becomes a key with an empty value, so a
    // bare "audio" is rejected just like "audio=". A repeated key overwrites the earlier value.
    size_t eq = entry.find('=');
    std::string key = entry.substr(0, eq);
    std::string value = eq == std::string::npos ? "" : entry.substr(eq + 1);
    auto bad = [&](const char* expected) {
      throw std::invalid_argument("--set " + entry + ": expected " + key + "=" + expected);
    };
    if (key == "rewarded") {
      if (value == "interactive")
        s.rewardedMode = int(LocalRewardedVideo::Mode::Interactive);
      else if (value == "earned")
        s.rewardedMode = int(LocalRewardedVideo::Mode::Earned);
      else if (value == "closed")
        s.rewardedMode = int(LocalRewardedVideo::Mode::Closed);
      else if (value == "failed")
        s.rewardedMode = int(LocalRewardedVideo::Mode::Failed);
      else
        bad("interactive|earned|closed|failed");
    } else if (key == "rewarded_seconds") {
      try {
        size_t used = 0;
        s.rewardedSeconds = std::stof(value, &used);
        // stof stops at the first character it can't use, so "5s" leaves used at 1 against a size
        // of 2. The range test is negated so that NaN, which fails both comparisons, is rejected
        // too.
        if (used != value.size() || !(s.rewardedSeconds >= 0.0f && s.rewardedSeconds <= 600.0f))
          bad("<0..600>");
      } catch (const std::logic_error&) {
        // Reached when stof finds no number or one beyond float's range, and also from the bad
        // call above, because invalid_argument is a logic_error; the same message is then thrown
        // again.
        bad("<0..600>");
      }
    } else if (key == "audio") {
      if (value == "on")
        s.audio = 1;
      else if (value == "off")
        s.audio = 0;
      else
        bad("on|off");
    } else {
      throw std::invalid_argument("--set " + entry + ": unknown setting '" + key +
                                  "' (known: rewarded, rewarded_seconds, audio)");
    }
  }
  return s;
}

LocalServices::LocalServices(const LocalServiceSettings& settings, bool headless) {
  // An explicit mode wins over headless: rewarded=interactive builds the overlay variant even in a
  // scripted run.
  auto mode = settings.rewardedMode >= 0
                  ? LocalRewardedVideo::Mode(settings.rewardedMode)
                  : (headless ? LocalRewardedVideo::Mode::Earned : LocalRewardedVideo::Mode::Interactive);
  _haptics = std::make_unique<LocalHaptics>(!headless);
  _rewarded = std::make_unique<LocalRewardedVideo>(mode, settings.rewardedSeconds);
  _analytics = std::make_unique<LocalAnalytics>();
  if (headless) {
    // A scripted run never starts a browser.
    _browser = std::make_unique<LocalBrowser>([](const std::string& address) {
      Debug::Log("Browser: would open " + address);
      return true;
    });
  } else {
    _browser = std::make_unique<LocalBrowser>();
  }
  PlatformServices::SetHaptics(_haptics.get());
  PlatformServices::SetRewardedVideos(_rewarded.get());
  PlatformServices::SetAnalytics(_analytics.get());
  PlatformServices::SetBrowser(_browser.get());
}

// Each Has test must come before its accessor, which throws when nothing is installed; an
// exception leaving a destructor ends the program. The members are destroyed after this body, so
// the addresses compared here still belong to live services.
LocalServices::~LocalServices() {
  // Only remove what is still ours (a test may have installed its own since).
  if (PlatformServices::HasHaptics() && &PlatformServices::haptics() == _haptics.get())
    PlatformServices::SetHaptics(nullptr);
  if (PlatformServices::HasRewardedVideos() && &PlatformServices::rewardedVideos() == _rewarded.get())
    PlatformServices::SetRewardedVideos(nullptr);
  if (PlatformServices::HasAnalytics() && &PlatformServices::analytics() == _analytics.get())
    PlatformServices::SetAnalytics(nullptr);
  if (PlatformServices::HasBrowser() && &PlatformServices::browser() == _browser.get())
    PlatformServices::SetBrowser(nullptr);
}

void LocalServices::OnUpdatePhase() {
  _rewarded->Update(Time::unscaledDeltaTime());
}

void RegisterLocalPlatformComponents(Engine& engine) {
  ui::RegisterUiComponents(engine);
  RegisterAudioComponents(engine);
}

LocalServices& InstallLocalServices(Engine& engine, const std::vector<std::string>& settings, bool headless) {
  LocalServiceSettings parsed = LocalServiceSettings::Parse(settings);
  // With audio=on a headless run keeps its sound; without the setting, headless alone decides.
  bool audioOn = parsed.audio >= 0 ? parsed.audio == 1 : !headless;
  if (!audioOn) AudioSystem::Get().SetDevice(AudioSystem::Device::Null);
  if (engine.GetSystem<LocalServices>()) throw std::logic_error("the local services are installed already");
  return engine.AddSystem<LocalServices>(parsed, headless);
}

}  // namespace engine
