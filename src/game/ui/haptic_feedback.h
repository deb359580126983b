#pragma once
// HapticFeedback: the game's haptic pulses. A pulse is given only when the saved record's vibration
// switch is on, and only when the platform has a haptic service.
namespace game {

class IGameDataControl;

class HapticFeedback {
 public:
  static void Light(IGameDataControl& data);
  static void Medium(IGameDataControl& data);
};

}  // namespace game
