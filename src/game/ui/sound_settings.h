#pragma once
// SoundSettings: mutes the audio source on its object while the saved record's sound switch is off.
// It follows every save of the record, so flipping the switch takes effect at once, and applies the
// switch when enabled, before any source on the object starts playing.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class IGameDataControl;

class SoundSettings : public engine::Component {
 public:
  void Inject(engine::di::Container& container) override;
  void OnEnable() override;

 private:
  void Apply();
  IGameDataControl* _gameDataControl = nullptr;
};

}  // namespace game
