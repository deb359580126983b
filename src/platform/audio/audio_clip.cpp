/*
 * Turns mono samples into a stereo clip by writing each one to both sides: {a, b} becomes {a, a,
 * b, b}.
 */
#include "platform/audio/audio_clip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.resize(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) clip->samples[2 * i] = clip->samples[2 * i + 1] = mono[i];
  return clip;
}

}  // namespace engine
