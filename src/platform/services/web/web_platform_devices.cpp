// The browser build's haptic device (the vibration call, where the browser has one) and browser
// (a new tab, which gets no handle back to this page).
#include <emscripten.h>

#include "platform/services/platform_devices.h"

namespace engine {
namespace {

class VibrationDevice final : public HapticDevice {
 public:
  bool Play(int milliseconds, float) override {
    return EM_ASM_INT({ return navigator.vibrate($0) ? 1 : 0; }, milliseconds) != 0;
  }
};

}  // namespace

std::unique_ptr<HapticDevice> HapticDevice::Open() {
  const bool present = EM_ASM_INT({ return typeof navigator.vibrate == 'function' ? 1 : 0; }) != 0;
  return present ? std::make_unique<VibrationDevice>() : nullptr;
}

bool OpenInSystemBrowser(const char* address) {
  return EM_ASM_INT(
             {
               var tab = window.open(UTF8ToString($0), '_blank');
               if (tab) tab.opener = null;
               return tab ? 1 : 0;
             },
             address) != 0;
}

}  // namespace engine
