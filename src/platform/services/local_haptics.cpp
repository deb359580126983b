#include "platform/services/local_haptics.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace engine {

LocalHaptics::LocalHaptics(bool useDevice) {
  if (!useDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  _sdlInit = true;
  if (SDL_NumHaptics() <= 0) return;
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  if (!haptic) return;
  if (SDL_HapticRumbleInit(haptic) != 0) {
    SDL_HapticClose(haptic);
    return;
  }
  _device = haptic;
}

LocalHaptics::~LocalHaptics() {
  if (_device) SDL_HapticClose(static_cast<SDL_Haptic*>(_device));
  if (_sdlInit) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void LocalHaptics::Pulse(HapticPulse pulse) {
  ++_count;
  const bool light = pulse == HapticPulse::Light;
  if (_device &&
      SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_device), light ? 0.3f : 0.6f, light ? 15 : 30) == 0)
    return;
  Debug::Log(light ? "Haptics: light impact" : "Haptics: medium impact");
}

}  // namespace engine
