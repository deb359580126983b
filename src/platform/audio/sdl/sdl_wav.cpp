// WAV files on the desktop: SDL reads them (PCM, float and ADPCM) and converts them to the mixer's format.
#include <SDL.h>

#include <cstring>
#include <stdexcept>

#include "platform/audio/audio_clip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length))
    throw std::runtime_error("cannot read sound " + path + ": " + SDL_GetError());
  SDL_AudioCVT cvt;
  // A result of 0 means the file already has the mixer's format, so only a negative one is a
  // failure.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, kSampleRate) <
      0) {
    SDL_FreeWAV(data);
    throw std::runtime_error("cannot convert sound " + path + ": " + SDL_GetError());
  }
  // SDL converts in place and the data can grow on the way, so the buffer gets len_mult times the
  // input size.
  std::vector<Uint8> buffer(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(buffer.data(), data, length);
  // The samples are copied by now; freeing here means the throw below leaks nothing.
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    throw std::runtime_error("cannot convert sound " + path + ": " + SDL_GetError());
  // len_cvt is the size after conversion and counts only if one ran.
  size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.resize(bytes / sizeof(float));
  std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
  return clip;
}

}  // namespace engine
