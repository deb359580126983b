/*
 * Passes animation calls on to the character held in _playerControl. The four parameter setters
 * need SetPlayerControl to have supplied a character first; the other methods go through
 * animator(), whose null result makes them skip the call or return 0.
 */
#include "game/actors/actor_body.h"

#include <string>

#include "game/actors/i_player_control.h"
#include "platform/animation/animator.h"

namespace game {

void ActorBody::SetBool(std::string_view name, bool value) {
  _playerControl->SetBool(name, value);
}
void ActorBody::SetFloat(std::string_view name, float value) {
  _playerControl->SetFloat(name, value);
}
void ActorBody::SetInteger(std::string_view name, int value) {
  _playerControl->SetInteger(name, value);
}
void ActorBody::SetTrigger(std::string_view name) {
  _playerControl->SetTrigger(name);
}

void ActorBody::ResetTrigger(std::string_view name) {
  if (auto* a = animator()) a->ResetTrigger(name);
}

engine::animation::Animator* ActorBody::animator() const {
  return _playerControl ? _playerControl->animator() : nullptr;
}

void ActorBody::SetLayerWeight(int layer, float weight) {
  if (auto* a = animator()) a->SetLayerWeight(layer, weight);
}

float ActorBody::ClipTime() const {
  auto* a = animator();
  if (!a) return 0.0f;
  engine::animation::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  // The result is in the unit of length, not the normalised time SeekToClipTime takes: length 2 at
  // normalizedTime 0.25 gives 0.5.
  return info.length * info.normalizedTime;
}

void ActorBody::SeekToClipTime(float t) {
  auto* a = animator();
  if (!a) return;
  engine::animation::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  a->Play("Base Layer." + std::string(info.clipName), 0, t);
}

}  // namespace game
