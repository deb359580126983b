#pragma once
// AnimationControl: the animation control of one character body (one per character scope).
//
// SetModel binds it to a model: the first Animator, AimIK and AnimationEventHandler found in the
// model or its children, inactive ones included. The aiming solver starts disabled (the
// locomotion's aim turns it on). A model without an aiming solver or without an event handler is
// refused with an error naming the model and what is missing; the control then holds what it
// found up to that step and listens to no clip events.
//
// Parameter setters do nothing while the control has no Animator (a character without a model).
#include <vector>

#include "game/actors/i_animation_control.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/subscription.h"

namespace game {

class AnimationControl : public engine::Component, public IAnimationControl {
 public:
  engine::animation::Animator* Animator() const override { return _animator.get(); }
  game::AnimationEventHandler* AnimationEventHandler() const override { return _animationEventHandler.get(); }
  engine::animation::AimIK* GetAimIK() const override { return _aimIk.get(); }

  void AttributeChanged(const std::string& name, const std::string& oldValue,
                        const std::string& newValue) override;
  void PlayerStartDying() override;
  void SetModel(engine::GameObject* model) override;
  // Stops listening to the model's clip events.
  void Dispose() override;

  void SetBool(std::string_view name, bool value) override;
  void SetFloat(std::string_view name, float value) override;
  void SetInteger(std::string_view name, int value) override;
  void SetTrigger(std::string_view name) override;

  // The handler's events, re-raised.
  void _AnimationEventCall(const std::string& name);
  void DeltaPosition(glm::vec3 delta) { OnDeltaPosition.Invoke(delta); }
  void DeltaRotation(glm::quat delta) { OnDeltaRotation.Invoke(delta); }

  void OnDestroy() override { Dispose(); }

 private:
  // Parts of the model, which may go before this control.
  engine::Handle<engine::animation::Animator> _animator;
  engine::Handle<game::AnimationEventHandler> _animationEventHandler;
  engine::Handle<engine::animation::AimIK> _aimIk;
  std::vector<engine::Subscription> _modelEvents;  // the model's handler, until the next model
};

}  // namespace game
