// The desktop sound output: an SDL2 audio device (44.1 kHz stereo float) whose thread mixes.
#include <SDL.h>

#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_system.h"
#include "platform/core/quiet_stderr.h"

namespace engine {
namespace {

void DeviceCallback(void* user, Uint8* stream, int bytes) {
  auto* system = static_cast<AudioSystem*>(user);
  std::memset(stream, 0, size_t(bytes));
  system->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * AudioClip::kChannels));
}

class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(SDL_AudioDeviceID device) : _device(device) { SDL_PauseAudioDevice(_device, 0); }
  ~SdlAudioOutput() override {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  SDL_AudioDeviceID _device;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(AudioSystem& system, std::string& why) {
  // Without a sound card the sound libraries behind SDL print screens of their own errors; the one
  // log line of the audio system says the game plays silently.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no audio driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::kChannels;
  want.samples = 1024;
  want.callback = DeviceCallback;
  want.userdata = &system;
  // No allowed changes: SDL converts to whatever the hardware wants.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    why = std::string("no audio device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlAudioOutput>(device);
}

}  // namespace engine
