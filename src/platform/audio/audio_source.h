#pragma once
// AudioSource: plays clips from an object. Play() starts the source's clip (from the start,
// stopping what the source played before); PlayOneShot() layers another sound without stopping it.
// volume, loop and mute may be changed at any time; they reach the playing sounds at the end of the
// frame. A muted source keeps playing silently (unmuting resumes where it is).
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  // Looks the clip up by name in the audio system ("kick", "whistle", ... or a WAV asset path).
  void SetClip(const std::string& name);

  void Play();
  void Stop();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  bool isPlaying() const;

  void OnFirstFrame() override;
  void OnDisable() override;
};

}  // namespace engine
