// The browser's sound output: OpenAL, which emscripten implements on Web Audio. The page has no
// audio thread of ours, so the mixer runs on the main thread: at the end of each frame the buffers
// the source has finished are refilled with newly mixed frames and queued again, keeping about
// 90 ms ahead. Browsers start a page's audio only after a touch, a click or a key; until then the
// context stays suspended and the queue simply waits.
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_system.h"

namespace engine {
namespace {

constexpr ALenum kStereoFloat32 = 0x10011;  // AL_EXT_float32, which emscripten's OpenAL has
constexpr int kBufferFrames = 1024;
constexpr int kBuffers = 4;

class OpenAlAudioOutput final : public AudioOutput {
 public:
  OpenAlAudioOutput(AudioSystem& system, ALCdevice* device, ALCcontext* context)
      : _system(system),
        _device(device),
        _context(context),
        _mix(size_t(kBufferFrames) * AudioClip::kChannels) {
    alGenSources(1, &_source);
    alGenBuffers(kBuffers, _buffers.data());
    _free.assign(_buffers.begin(), _buffers.end());
  }

  ~OpenAlAudioOutput() override {
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    alDeleteSources(1, &_source);
    alDeleteBuffers(kBuffers, _buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }

  void Pump() override {
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(_source, 1, &buffer);
      _free.push_back(buffer);
    }
    while (!_free.empty()) {
      std::fill(_mix.begin(), _mix.end(), 0.0f);
      _system.Mix(_mix.data(), kBufferFrames);
      const ALuint buffer = _free.back();
      _free.pop_back();
      alBufferData(buffer, kStereoFloat32, _mix.data(), ALsizei(_mix.size() * sizeof(float)),
                   AudioClip::kSampleRate);
      alSourceQueueBuffers(_source, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(_source);  // the first fill, or the queue ran dry
  }

 private:
  AudioSystem& _system;
  ALCdevice* _device;
  ALCcontext* _context;
  ALuint _source = 0;
  std::array<ALuint, kBuffers> _buffers{};
  std::vector<ALuint> _free;
  std::vector<float> _mix;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(AudioSystem& system, std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "no audio device (the browser has no Web Audio)";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    why = "no audio context could be made";
    return nullptr;
  }
  return std::make_unique<OpenAlAudioOutput>(system, device, context);
}

}  // namespace engine
