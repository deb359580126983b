/*
 * Links game code to the animation parts of one model: requests go down as Animator parameters,
 * and clip events come up through subscriptions and are raised again as this control's own events.
 * SetModel has to run first for either direction to work, and Dispose cuts only the upward one.
 */
#include "game/actors/animation_control.h"

#include <stdexcept>

#include "game/actors/animation_event_handler.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/animator.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"

namespace game {

void AnimationControl::SetModel(engine::GameObject* model) {
  // The former model's subscriptions go before any check can throw, so a refused model does not
  // leave the old one still reporting here.
  Dispose();
  if (!model) throw std::invalid_argument("AnimationControl.SetModel: no model");
  _animator = model->GetComponentInChildren<engine::animation::Animator>(true);
  _aimIk = model->GetComponentInChildren<engine::animation::AimIK>(true);
  _animationEventHandler = model->GetComponentInChildren<game::AnimationEventHandler>(true);
  if (!_aimIk)
    throw std::runtime_error(engine::Format("The model {0} has no aiming solver (AimIK)", model->name));
  _aimIk->SetEnabled(false);
  game::AnimationEventHandler* handler = _animationEventHandler.get();
  if (!handler)
    throw std::runtime_error(engine::Format("The model {0} has no AnimationEventHandler", model->name));
  // The callbacks capture this, so the subscriptions must not outlive the control; OnDestroy ends
  // them through Dispose.
  _modelEvents.push_back(
      handler->AnimationEventCall.Subscribe([this](const std::string& name) { _AnimationEventCall(name); }));
  _modelEvents.push_back(handler->deltaPositionEvent.Subscribe([this](glm::vec3 d) { DeltaPosition(d); }));
  _modelEvents.push_back(handler->deltaRotationEvent.Subscribe([this](glm::quat q) { DeltaRotation(q); }));
}

void AnimationControl::Dispose() {
  // The handles stay set, so parameter setters still reach a living Animator afterwards.
  _modelEvents.clear();
}

void AnimationControl::_AnimationEventCall(const std::string& name) {
  AnimationEventCall.Invoke(name);
  // Listeners to all names hear "Die" first, then this dedicated event follows.
  if (name == "Die") AnimationEventDie.Invoke();
}

void AnimationControl::AttributeChanged(const std::string& name, const std::string&, const std::string&) {
  if (name == "health") SetTrigger("Hit");
}

void AnimationControl::PlayerStartDying() {
  SetTrigger("Die");
}

void AnimationControl::SetBool(std::string_view name, bool value) {
  if (auto* a = _animator.get()) a->SetBool(name, value);
}
void AnimationControl::SetFloat(std::string_view name, float value) {
  if (auto* a = _animator.get()) a->SetFloat(name, value);
}
void AnimationControl::SetInteger(std::string_view name, int value) {
  if (auto* a = _animator.get()) a->SetInteger(name, value);
}
void AnimationControl::SetTrigger(std::string_view name) {
  if (auto* a = _animator.get()) a->SetTrigger(name);
}

}  // namespace game
