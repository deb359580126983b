#pragma once
// Haptic feedback: short impact pulses.
namespace engine {

enum class HapticPulse { Light, Medium };

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Pulse(HapticPulse pulse) = 0;
};

}  // namespace engine
