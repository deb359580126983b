/*
 * Resolves clips by name, turns play requests into voices and mixes those voices into the output's
 * buffer. Play opens the device on first use, writes a record and adds a voice; Mix advances the
 * voices and drops the finished ones, called by the output or, when there is none, by OnFrameEnd.
 * Once per frame SyncVoices copies the sources' settings into the voices, so Mix itself reads no
 * component. The mutex covers the voices and the master volume; clips and records are used without
 * it.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

namespace {
bool DummyDriverRequested() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::strcmp(driver, "dummy") == 0;
}
}  // namespace

AudioSystem::AudioSystem(Device device) : _device(device) {
  // Only Auto gives way to the environment; an explicit Real is kept.
  if (_device == Device::Auto && DummyDriverRequested()) _device = Device::Null;
}

AudioSystem::~AudioSystem() {
  // Closed before the members are destroyed: _output is declared ahead of the mutex and the
  // voices, so left to itself it would go after them, while a device thread could still be mixing.
  CloseDevice();
}

AudioSystem& AudioSystem::Get() {
  return Engine::Get().GetOrAddSystem<AudioSystem>();
}

AudioSystem* AudioSystem::TryGet() {
  return Engine::HasCurrent() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::AddClip(std::shared_ptr<const AudioClip> clip) {
  if (clip) _clips[clip->name] = std::move(clip);
}

void AudioSystem::AddLazyClip(std::string name, ClipMaker make) {
  // FindClip looks at ready clips first, so an old clip of this name would hide the new maker.
  _clips.erase(name);
  _makers[std::move(name)] = std::move(make);
}

// The first lookup of a lazy clip runs its maker and stores the result, which is why the maps are
// mutable. A maker that returns null is still erased, so later lookups of that name find nothing;
// one that throws stays registered.
std::shared_ptr<const AudioClip> AudioSystem::FindClip(const std::string& name) const {
  if (auto it = _clips.find(name); it != _clips.end()) return it->second;
  auto maker = _makers.find(name);
  if (maker == _makers.end()) return nullptr;
  std::shared_ptr<const AudioClip> clip = maker->second();
  _makers.erase(maker);
  if (clip) _clips[name] = clip;
  return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::GetClip(const std::string& name) {
  if (auto clip = FindClip(name)) return clip;
  // The length test rules out a bare ".wav" and keeps the subtraction from wrapping on shorter
  // names.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) {
    std::string path = Engine::HasCurrent() ? Engine::Get().AssetPath(name) : name;
    auto clip = AudioClip::LoadWav(name, path);
    AddClip(clip);
    return clip;
  }
  throw std::runtime_error("no audio clip named '" + name + "'");
}

void AudioSystem::SetDevice(Device device) {
  CloseDevice();
  _device = device;
  // Lets the next Play try the new device; voices already playing are kept.
  _deviceTried = false;
}

void AudioSystem::OpenDeviceIfNeeded() {
  if (_deviceTried) return;
  // Set before the attempt, so a failure is not retried and logged again at every play.
  _deviceTried = true;
  if (_device == Device::Null) return;
  std::string why;
  _output = AudioOutput::Open(*this, why);
  if (!_output) Debug::Log("Audio: " + why + ", playing silently");
}

void AudioSystem::CloseDevice() {
  _output.reset();
}

uint64_t AudioSystem::Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
                           bool loop, bool oneShot) {
  if (!clip) return 0;
  OpenDeviceIfNeeded();
  PlayRecord record;
  record.clip = clip->name;
  record.object = source.gameObject().name;
  record.oneShot = oneShot;
  record.loop = loop;
  // The volume is recorded as if unmuted, and without the master volume.
  record.volume = source.volume * volume;
  record.muted = source.mute;
  record.frame = Engine::HasCurrent() ? Engine::Get().time().frameCount : 0;
  _played.push_back(record);
  if (_played.size() > kMaxRecords) _played.pop_front();

  Voice v;
  v.id = _nextId++;
  v.source = Handle<AudioSource>(&source);
  v.sourceKey = &source;
  v.clip = std::move(clip);
  v.volume = volume;
  v.gain = source.mute ? 0.0f : source.volume * volume;
  v.loop = loop;
  v.oneShot = oneShot;
  // Locked only now, so opening a device does not hold the mutex its thread needs for mixing. The
  // lock lasts through the return, so back() is still the voice just added.
  std::lock_guard lock(_mutex);
  _voices.push_back(std::move(v));
  return _voices.back().id;
}

void AudioSystem::StopSource(const AudioSource& source, bool oneShotsToo) {
  std::lock_guard lock(_mutex);
  std::erase_if(_voices,
                [&](const Voice& v) { return v.sourceKey == &source && (oneShotsToo || !v.oneShot); });
}

// One-shots do not count: a source with nothing else playing reports false.
bool AudioSystem::IsPlaying(const AudioSource& source) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_voices.begin(), _voices.end(),
                     [&](const Voice& v) { return v.sourceKey == &source && !v.oneShot; });
}

int AudioSystem::voiceCount() const {
  std::lock_guard lock(_mutex);
  return int(_voices.size());
}

// Adds to what out already holds, so the caller must zero it first.
void AudioSystem::Mix(float* out, int frames) {
  std::lock_guard lock(_mutex);
  for (Voice& v : _voices) {
    const int clipFrames = v.clip->frames();
    if (clipFrames == 0) {
      v.position = 0;
      // A looping voice is never erased below, so without this an empty clip would stay in the
      // list for good.
      v.loop = false;
      continue;
    }
    const float gain = v.gain * _masterVolume;
    int written = 0;
    while (written < frames && (v.position < clipFrames)) {
      // Copies up to the end of the buffer or of the clip, whichever is nearer. For 1024 frames
      // from a 1000-frame loop at position 900, the first pass takes 100 and the second 924 from
      // the start.
      int n = std::min(frames - written, clipFrames - v.position);
      if (out && gain > 0.0f) {
        const float* src = v.clip->samples.data() + size_t(v.position) * AudioClip::kChannels;
        float* dst = out + size_t(written) * AudioClip::kChannels;
        for (int i = 0; i < n * AudioClip::kChannels; ++i) dst[i] += src[i] * gain;
      }
      written += n;
      v.position += n;
      if (v.position >= clipFrames && v.loop) v.position = 0;
    }
  }
  std::erase_if(_voices, [](const Voice& v) { return v.position >= v.clip->frames() && !v.loop; });
  if (out)
    for (int i = 0; i < frames * AudioClip::kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioSystem::SetMasterVolume(float volume) {
  std::lock_guard lock(_mutex);
  _masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::masterVolume() const {
  std::lock_guard lock(_mutex);
  return _masterVolume;
}

void AudioSystem::SyncVoices() {
  std::lock_guard lock(_mutex);
  // Voices whose source is gone stop; the others follow the source's volume, mute and loop.
  std::erase_if(_voices, [](const Voice& v) { return !v.source; });
  for (Voice& v : _voices) {
    const AudioSource& s = *v.source;
    v.gain = s.mute ? 0.0f : s.volume * v.volume;
    // One-shots are left alone, or a looping source would make them endless.
    if (!v.oneShot) v.loop = s.loop;
  }
}

void AudioSystem::OnFrameEnd() {
  // Synced first, so that whatever Pump mixes uses this frame's settings.
  SyncVoices();
  if (_output) {
    _output->Pump();
    return;
  }
  // Null device: advance by the frame's real time, so sounds end as they would have.
  double frames = double(Time::unscaledDeltaTime()) * AudioClip::kSampleRate + _nullRemainder;
  // The fraction is carried over so that rounding does not add up: two frames worth 727.65 samples
  // each advance 727, then 728, leaving 0.3.
  int whole = int(frames);
  _nullRemainder = frames - whole;
  if (whole > 0) Mix(nullptr, whole);
}

}  // namespace engine
