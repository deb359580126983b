#pragma once
// ActorBody: the states' access to the character's animation (IActorBody). Parameters go through
// the character; layer weights, clip time and seeking use its current model's Animator and do
// nothing without one.
#include "game/actors/i_actor_body.h"
#include "platform/core/component.h"

namespace game {

class ActorBody : public engine::Component, public IActorBody {
 public:
  IPlayerControl* playerControl() const override { return _playerControl; }
  void SetPlayerControl(IPlayerControl* playerControl) override { _playerControl = playerControl; }

  void SetBool(std::string_view name, bool value) override;
  void SetFloat(std::string_view name, float value) override;
  void SetInteger(std::string_view name, int value) override;
  void SetTrigger(std::string_view name) override;
  void ResetTrigger(std::string_view name) override;
  void SetLayerWeight(int layer, float weight) override;
  float ClipTime() const override;
  // Plays the state "Base Layer.<clip>" of layer 0 from normalised time t.
  void SeekToClipTime(float t) override;
  engine::animation::Animator* animator() const override;

 private:
  IPlayerControl* _playerControl = nullptr;
};

}  // namespace game
