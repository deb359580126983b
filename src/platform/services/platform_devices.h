#pragma once
// What the local services need from the platform, one implementation per build: the vibration
// motor behind LocalHaptics (the first SDL haptic device on the desktop, the page's vibration call
// in the browser) and the browser behind LocalBrowser.
#include <memory>

namespace engine {

class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // Plays one pulse: true when the device took it.
  virtual bool Play(int milliseconds, float strength) = 0;

  // The platform's device, or nullptr when there is none.
  static std::unique_ptr<HapticDevice> Open();
};

// Opens an address (already checked by LocalBrowser) in the platform's browser: the system browser
// on the desktop, a new tab in the browser build. False when it could not.
bool OpenInSystemBrowser(const char* address);

}  // namespace engine
