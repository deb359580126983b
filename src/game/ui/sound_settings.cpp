#include "game/ui/sound_settings.h"

#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "platform/audio/audio_source.h"
#include "platform/di/container.h"

namespace game {

void SoundSettings::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void SoundSettings::OnEnable() {
  // Before any first-frame hook, so a source that plays on start is already muted.
  Apply();
  WhileEnabled(_gameDataControl->GetPlayerPrefsData().SaveDataEvent.Subscribe([this] { Apply(); }));
}

void SoundSettings::Apply() {
  if (auto* source = GetComponent<engine::AudioSource>())
    source->mute = _gameDataControl->GetPlayerPrefsData().sound == 0;
}

}  // namespace game
