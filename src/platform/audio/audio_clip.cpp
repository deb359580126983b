#include "platform/audio/audio_clip.h"

#include <cstring>
#include <stdexcept>

#include <SDL.h>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.resize(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) clip->samples[2 * i] = clip->samples[2 * i + 1] = mono[i];
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length))
    throw std::runtime_error("cannot read sound " + path + ": " + SDL_GetError());
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, kSampleRate) <
      0) {
    SDL_FreeWAV(data);
    throw std::runtime_error("cannot convert sound " + path + ": " + SDL_GetError());
  }
  std::vector<Uint8> buffer(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    throw std::runtime_error("cannot convert sound " + path + ": " + SDL_GetError());
  size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.resize(bytes / sizeof(float));
  std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
  return clip;
}

}  // namespace engine
