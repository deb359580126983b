#pragma once
// AudioClip: a sound held in memory as interleaved stereo float samples at the mixer's rate.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  std::string name;
  std::vector<float> samples;  // interleaved left, right

  int frames() const { return int(samples.size() / kChannels); }
  float length() const { return float(frames()) / float(kSampleRate); }

  // A clip from mono samples at kSampleRate.
  static std::shared_ptr<AudioClip> FromMono(std::string name, const std::vector<float>& mono);
  // Reads a WAV file and converts it to the mixer's format. Throws std::runtime_error naming the file.
  static std::shared_ptr<AudioClip> LoadWav(std::string name, const std::string& path);
};

}  // namespace engine
