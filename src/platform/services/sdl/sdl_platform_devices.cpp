// The desktop's haptic device and browser, through SDL.
#include <SDL.h>

#include "platform/services/platform_devices.h"

namespace engine {
namespace {

// Owns the opened device and the subsystem reference that Open took. The device must be closed
// before the subsystem is given back.
class SdlHapticDevice final : public HapticDevice {
 public:
  explicit SdlHapticDevice(SDL_Haptic* haptic) : _haptic(haptic) {}
  ~SdlHapticDevice() override {
    SDL_HapticClose(_haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  bool Play(int milliseconds, float strength) override {
    return SDL_HapticRumblePlay(_haptic, strength, Uint32(milliseconds)) == 0;
  }

 private:
  SDL_Haptic* _haptic;
};

}  // namespace

// On success the subsystem stays initialised for the returned object to release; each later
// failure path undoes its own steps here.
std::unique_ptr<HapticDevice> HapticDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  SDL_Haptic* haptic = SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
  if (haptic && SDL_HapticRumbleInit(haptic) == 0) return std::make_unique<SdlHapticDevice>(haptic);
  if (haptic) SDL_HapticClose(haptic);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

bool OpenInSystemBrowser(const char* address) {
  // SDL reports success as 0.
  return SDL_OpenURL(address) == 0;
}

}  // namespace engine
