/*
 * Forwards an object's sound requests to the audio system, which holds the playing voices, while
 * the source keeps the settings and its main clip. Starting a sound needs an active, enabled
 * source, and disabling the source ends its sounds, one-shots included.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

namespace engine {

void AudioSource::SetClip(const std::string& name) {
  clip = name.empty() ? nullptr : AudioSystem::Get().GetClip(name);
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioSystem& audio = AudioSystem::Get();
  // One-shots already layered over the old sound keep playing.
  audio.StopSource(*this, false);
  audio.Play(*this, clip, 1.0f, loop, false);
}

void AudioSource::Stop() {
  AudioSystem::Get().StopSource(*this, true);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  AudioSystem::Get().Play(*this, std::move(oneShot), volumeScale, false, true);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  PlayOneShot(AudioSystem::Get().GetClip(clipName), volumeScale);
}

bool AudioSource::isPlaying() const {
  return AudioSystem::Get().IsPlaying(*this);
}

void AudioSource::OnFirstFrame() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // TryGet, so that disabling a source does not add an audio system merely to stop nothing.
  if (AudioSystem* audio = AudioSystem::TryGet()) audio->StopSource(*this, true);
}

}  // namespace engine
