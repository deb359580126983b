#pragma once
// The game's sounds: "kick", "pass", "whistle", "goal", "coin" and "menu_music", synthesised on
// first use (engine::AudioSystem::AddLazyClip), so start-up pays for none of them.
namespace engine {
class AudioSystem;
}

namespace game {

void AddGameSounds(engine::AudioSystem& audio);

}  // namespace game
