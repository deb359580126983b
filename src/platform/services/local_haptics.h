#pragma once
// LocalHaptics: impact pulses on the platform's haptic device (platform_devices.h: a rumble of 15 ms
// at 30 % for a light impact, 30 ms at 60 % for a medium one); without a device each pulse is a log
// line.
#include <memory>

#include "platform/services/haptics.h"

namespace engine {

class HapticDevice;

class LocalHaptics : public IHaptics {
 public:
  // useDevice false: never open a device (headless runs and tests), only log.
  explicit LocalHaptics(bool useDevice);
  ~LocalHaptics() override;
  LocalHaptics(const LocalHaptics&) = delete;
  LocalHaptics& operator=(const LocalHaptics&) = delete;

  void Pulse(HapticPulse pulse) override;
  int pulseCount() const { return _count; }
  bool hasDevice() const { return _device != nullptr; }

 private:
  std::unique_ptr<HapticDevice> _device;
  int _count = 0;
};

}  // namespace engine
