/*
 * Fills an AudioSource from its scene fields, resolving the clip name while the scene loads so
 * that a bad name is reported on the clip field instead of at the first play.
 */
#include "platform/audio/audio_components.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/field_reader.h"

namespace engine {

void RegisterAudioComponents(Engine& engine) {
  // Called for its side effect of adding the system.
  AudioSystem::Get();
  engine.registry().Register<AudioSource>("AudioSource", [](FieldReader& f, AudioSource& c) {
    std::string clip;
    f.Field("clip", clip);
    if (!clip.empty()) {
      try {
        c.SetClip(clip);
      } catch (const std::exception& e) {
        f.Fail("clip", e.what());
      }
    }
    f.Field("volume", c.volume);
    f.Field("loop", c.loop);
    f.Field("mute", c.mute);
    f.Field("playOnAwake", c.playOnAwake);
  });
}

}  // namespace engine
