/*
 * Counts each pulse and plays it on the haptic device, or logs it when there is no device or
 * playing fails.
 */
#include "platform/services/local_haptics.h"

#include "platform/core/log.h"
#include "platform/services/platform_devices.h"

namespace engine {

LocalHaptics::LocalHaptics(bool useDevice) {
  if (useDevice) _device = HapticDevice::Open();
}

// Defined here because unique_ptr needs the complete HapticDevice to delete it, and the header
// only declares it.
LocalHaptics::~LocalHaptics() = default;

void LocalHaptics::Pulse(HapticPulse pulse) {
  ++_count;
  const bool light = pulse == HapticPulse::Light;
  if (_device && _device->Play(light ? 15 : 30, light ? 0.3f : 0.6f)) return;
  Debug::Log(light ? "Haptics: light impact" : "Haptics: medium impact");
}

}  // namespace engine
