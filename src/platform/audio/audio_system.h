#pragma once
// AudioSystem: the clips by name, the voices that are playing, and the output device.
//
// Devices:
//   Real   the build's sound output (audio_output.h): an SDL2 audio device whose thread mixes the
//          voices, or in the browser OpenAL buffers refilled at the end of each frame
//   Null   no sound; voices advance with the frame time, so sounds still end and loops still loop
// Auto (the default) uses Null when SDL_AUDIODRIVER is "dummy" and otherwise tries Real when the
// first sound plays, falling back to Null (with a log line) when no device opens.
//
// Every play is recorded (clip, object, one-shot or not, volume, mute, frame) so that tests and
// headless runs can check what would have been heard; the record keeps the latest kMaxRecords.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"

namespace engine {

class AudioClip;
class AudioOutput;
class AudioSource;

struct PlayRecord {
  std::string clip;
  std::string object;
  bool oneShot = false;
  bool loop = false;
  float volume = 1.0f;
  bool muted = false;
  int frame = 0;
};

class AudioSystem : public EngineSystem {
 public:
  enum class Device { Auto, Null, Real };
  static constexpr size_t kMaxRecords = 1024;

  explicit AudioSystem(Device device = Device::Auto);
  ~AudioSystem() override;

  static AudioSystem& Get();     // of the current engine (added on first use)
  static AudioSystem* TryGet();  // of the current engine, or nullptr

  int Order() const override { return 200; }
  void OnFrameEnd() override;

  // Clips. Get looks a name up, loading "<name>" as a WAV asset when it ends in ".wav";
  // it throws std::runtime_error for an unknown name.
  void AddClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> FindClip(const std::string& name) const;
  std::shared_ptr<const AudioClip> GetClip(const std::string& name);
  // A clip made on first use (FindClip, GetClip, a scene naming it), then kept like an added one:
  // synthesised sounds cost nothing until something plays them.
  using ClipMaker = std::function<std::shared_ptr<const AudioClip>()>;
  void AddLazyClip(std::string name, ClipMaker make);

  // Voices (used by AudioSource).
  uint64_t Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                bool oneShot);
  void StopSource(const AudioSource& source, bool oneShotsToo);
  bool IsPlaying(const AudioSource& source) const;
  int voiceCount() const;

  void SetDevice(Device device);
  bool deviceOpen() const { return _output != nullptr; }
  // Scales everything that plays (0..1).
  void SetMasterVolume(float volume);
  float masterVolume() const;

  const std::deque<PlayRecord>& played() const { return _played; }
  void ClearRecord() { _played.clear(); }

  // Mixes frames of the playing voices into out (interleaved stereo), advancing them. The output
  // calls it; with the Null device OnFrameEnd advances the voices instead (out may be null).
  void Mix(float* out, int frames);

 private:
  struct Voice {
    uint64_t id;
    Handle<AudioSource> source;
    const AudioSource* sourceKey;  // identity only, never dereferenced
    std::shared_ptr<const AudioClip> clip;
    int position = 0;
    float volume = 1.0f;  // the one-shot scale, or 1
    float gain = 1.0f;    // volume × source volume, 0 when muted (synced each frame)
    bool loop = false;
    bool oneShot = false;
  };
  void OpenDeviceIfNeeded();
  void CloseDevice();
  void SyncVoices();

  Device _device;
  bool _deviceTried = false;
  std::unique_ptr<AudioOutput> _output;
  mutable std::map<std::string, std::shared_ptr<const AudioClip>> _clips;
  mutable std::map<std::string, ClipMaker> _makers;
  mutable std::mutex _mutex;  // voices are shared with the device's thread
  std::vector<Voice> _voices;
  uint64_t _nextId = 1;
  std::deque<PlayRecord> _played;
  double _nullRemainder = 0.0;
  float _masterVolume = 1.0f;  // guarded by _mutex
};

}  // namespace engine
