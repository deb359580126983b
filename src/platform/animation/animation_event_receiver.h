#pragma once
// IAnimationEventReceiver: implemented by a component that wants the clip events of the Animator
// on its object. The Animator calls OnAnimationEvent with the event's name for every event its
// clips cross (see animator.h for the order and timing).
//
//   class FootstepSounds : public engine::Component, public engine::animation::IAnimationEventReceiver {
//     void OnAnimationEvent(const std::string& name) override { if (name == "FootL") ...; }
//   };
#include <string>

namespace engine::animation {

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace engine::animation
