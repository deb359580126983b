#pragma once
// The game's clips for the humanoid rig (humanoid_rig.h), made in code: the motion of the
// footballers, defenders and goalkeeper, played by the controllers in assets/Animation/.
//
// Names: "Idle", "IdleShift", "Jog", "Run", "RunWithBall", "Receive", "PassLeft", "PassRight",
// "Strike" (event "Strike" at the kick frame), "Tackle", "Stop", "Hit", "Die" (event "Die" as the
// body comes to rest), "Celebrate", "CelebrateJump", "CelebrateFist", "Despair", "DespairKneel",
// "DespairHunch", "HeadInHands" (upper body only), "GoalkeeperReady", "GoalkeeperIdle",
// "GoalkeeperDiveLeft", "GoalkeeperDiveRight", "GoalkeeperBlockLeft", "GoalkeeperBlockRight",
// "GoalkeeperJump". Running clips mark footfalls with the events "FootL" and "FootR"; the keeper's
// dives and jump mark touching down with "Land".
// A controller file names these in a state's "clip" when it defines no clip of that name itself:
// RegisterHumanoidClips adds the library to the engine's clip library (the game does it at start-up).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace game {

// The built-in clip of that name, or nullptr. The library is built once, on first use.
std::shared_ptr<const engine::animation::AnimationClip> FindHumanoidClip(std::string_view name);
const std::vector<std::string>& HumanoidClipNames();
void RegisterHumanoidClips();

}  // namespace game
