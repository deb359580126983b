#pragma once
// The built-in clip library for the humanoid rig (humanoid_rig.h), made in code: plausible motion
// for prototypes and for the default controllers, not art.
//
// Names: "Idle", "IdleShift", "Jog", "Run", "RunWithBall", "Receive", "PassLeft", "PassRight",
// "Strike" (event "Strike" at the kick frame), "Tackle", "Stop", "Hit", "Die" (event "Die" as the
// body comes to rest), "Celebrate", "CelebrateJump", "CelebrateFist", "Despair", "DespairKneel",
// "DespairHunch", "HeadInHands" (upper body only), "GoalkeeperReady", "GoalkeeperIdle",
// "GoalkeeperDiveLeft", "GoalkeeperDiveRight", "GoalkeeperBlockLeft", "GoalkeeperBlockRight",
// "GoalkeeperJump". Running clips mark footfalls with the events "FootL" and "FootR"; the keeper's
// dives and jump mark touching down with "Land".
// A controller file names these in a state's "clip" when it defines no clip of that name itself.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace engine::animation {

// The built-in clip of that name, or nullptr. The library is built once, on first use.
std::shared_ptr<const AnimationClip> FindHumanoidClip(std::string_view name);
const std::vector<std::string>& HumanoidClipNames();

}  // namespace engine::animation
