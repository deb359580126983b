/*
 * Both pulse strengths pass through one helper that checks the saved setting and the platform on
 * each call, so nothing is cached here.
 */
#include "game/ui/haptic_feedback.h"

#include "game/persistence/game_data_control.h"
#include "platform/services/haptics.h"
#include "platform/services/platform_services.h"

namespace game {

namespace {

void Pulse(IGameDataControl& data, engine::HapticPulse pulse) {
  // Only the value 1 counts as on, and the service is tested before it is asked for.
  if (data.GetPlayerPrefsData().vibration != 1 || !engine::PlatformServices::HasHaptics()) return;
  engine::PlatformServices::haptics().Pulse(pulse);
}

}  // namespace

void HapticFeedback::Light(IGameDataControl& data) {
  Pulse(data, engine::HapticPulse::Light);
}
void HapticFeedback::Medium(IGameDataControl& data) {
  Pulse(data, engine::HapticPulse::Medium);
}

}  // namespace game
