#pragma once
// Registers the audio component types for scene files, adds the audio system to the engine and
// synthesises the game's sounds. AudioSource fields: clip (a clip name such as "whistle", or a WAV
// asset path), volume, loop, mute, playOnAwake.
namespace engine {

class Engine;

void RegisterAudioComponents(Engine& engine);

}  // namespace engine
