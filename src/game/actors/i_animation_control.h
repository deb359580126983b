#pragma once
// IAnimationControl: a character's animation, bound to its visible model's Animator, AimIK and
// AnimationEventHandler. It sets parameters for the states, plays the hit reaction on every health
// change and the death on losing all health, and turns the model's clip events into
// AnimationEventCall (every name) and AnimationEventDie (after AnimationEventCall, for "Die").
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/event.h"

namespace engine {
class GameObject;
}
namespace engine::animation {
class AimIK;
class Animator;
}  // namespace engine::animation

namespace game {

class AnimationEventHandler;

class IAnimationControl {
 public:
  virtual ~IAnimationControl() = default;

  virtual engine::animation::Animator* Animator() const = 0;
  virtual game::AnimationEventHandler* AnimationEventHandler() const = 0;

  engine::Event<const std::string&> AnimationEventCall;
  engine::Event<> AnimationEventDie;
  engine::Event<glm::vec3> OnDeltaPosition;
  engine::Event<glm::quat> OnDeltaRotation;

  // Handler of the character's attribute changes: "health" sets the trigger "Hit".
  virtual void AttributeChanged(const std::string& name, const std::string& oldValue,
                                const std::string& newValue) = 0;
  // Sets the trigger "Die".
  virtual void PlayerStartDying() = 0;
  // Binds to the first Animator, AimIK and AnimationEventHandler in the model (disabling the AimIK).
  virtual void SetModel(engine::GameObject* model) = 0;
  virtual void Dispose() = 0;

  virtual void SetBool(std::string_view name, bool value) = 0;
  virtual void SetFloat(std::string_view name, float value) = 0;
  virtual void SetInteger(std::string_view name, int value) = 0;
  virtual void SetTrigger(std::string_view name) = 0;
  virtual engine::animation::AimIK* GetAimIK() const = 0;
};

}  // namespace game
