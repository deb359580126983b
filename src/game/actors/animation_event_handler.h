#pragma once
// AnimationEventHandler: sits on a character model next to its Animator and receives the events
// that the model's clips fire at marked frames. Each event name it knows is an operation of the
// handler; all but the footstep markers re-raise their name through AnimationEventCall, which the
// character's AnimationControl listens to:
//   "Shoot" "Die" "Done" "Hit" "Land" "Strike" "slash" "slashDone" "JumpSlash"   raised
//   "FootL" "FootR"                                                              footsteps: nothing
// Names it does not know are left to the other receivers on the model.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/animation_event_receiver.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine::animation {
class Animator;
}

namespace game {

class AnimationEventHandler : public engine::Component, public engine::animation::IAnimationEventReceiver {
 public:
  engine::Event<const std::string&> AnimationEventCall;
  // Root-motion events; no clip raises them.
  engine::Event<glm::vec3> deltaPositionEvent;
  engine::Event<glm::quat> deltaRotationEvent;

  void Shoot() { Raise("Shoot"); }
  void Die() { Raise("Die"); }
  void Done() { Raise("Done"); }
  void Hit() { Raise("Hit"); }
  void Land() { Raise("Land"); }
  void Strike() { Raise("Strike"); }
  void slash() { Raise("slash"); }
  void slashDone() { Raise("slashDone"); }
  void JumpSlash() { Raise("JumpSlash"); }
  void FootL() {}
  void FootR() {}

  engine::animation::Animator* animator() const { return _animator; }

  void OnCreate() override;
  void OnAnimationEvent(const std::string& name) override;

 private:
  void Raise(const std::string& name) { AnimationEventCall.Invoke(name); }

  engine::animation::Animator* _animator = nullptr;  // the Animator on this object
};

}  // namespace game
