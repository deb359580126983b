#pragma once
// AudioOutput: the sound device the mixer plays into, one per build. The desktop build opens an
// SDL2 audio device whose own thread pulls mixed frames; the browser build keeps a short queue of
// mixed buffers on an OpenAL source (Web Audio underneath) and refills it once per frame.
#include <memory>
#include <string>

namespace engine {

class AudioSystem;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Called at the end of every frame on the main thread; a device that pulls by itself does nothing.
  virtual void Pump() {}

  // Opens the platform's output, mixing from system (which outlives it); nullptr with why set when
  // there is no device.
  static std::unique_ptr<AudioOutput> Open(AudioSystem& system, std::string& why);
};

}  // namespace engine
