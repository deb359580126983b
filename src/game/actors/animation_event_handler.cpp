#include "game/actors/animation_event_handler.h"

#include <string_view>

#include "platform/animation/animator.h"

namespace game {
namespace {

// The names whose operations raise them (the footstep markers raise nothing).
constexpr std::string_view kRaised[] = {"Shoot",  "Die",   "Done",      "Hit",      "Land",
                                        "Strike", "slash", "slashDone", "JumpSlash"};

}  // namespace

void AnimationEventHandler::OnCreate() {
  _animator = GetComponent<engine::animation::Animator>();
}

void AnimationEventHandler::OnAnimationEvent(const std::string& name) {
  for (std::string_view raised : kRaised) {
    if (raised == name) {
      AnimationEventCall.Invoke(name);  // the clip's own name string: nothing is copied
      return;
    }
  }
}

}  // namespace game
