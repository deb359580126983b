#pragma once
// RagdollControl: drives the active ragdoll of a character's visible model. An impulse pushes
// every muscle of one body group at the end of the frame it arrives in (direction × force × 3);
// StartDying puts the puppet into its dead state, so the body falls limp.
#include "game/actors/i_ragdoll_control.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class RagdollPuppet;
}

namespace game {

class ICollisionControl;

// Marks a ragdoll model; carries nothing.
class IRagdollModel {
 public:
  virtual ~IRagdollModel() = default;
};
class RagdollModel : public engine::Component, public IRagdollModel {};

class RagdollControl : public engine::Component, public IRagdollControl {
 public:
  void Inject(engine::di::Container& container) override;

  IRagdollModel* Model() const override { return _ragdollModel; }
  void SetRagdollModel(IRagdollModel*) override {}
  void StartDying(IPlayerControl* character) override;
  void RecieveRagdollImpulse(const RagdollImpulseData& data) override;
  void SetModel(engine::GameObject* model) override;

  engine::RagdollPuppet* puppet() const { return _puppet.get(); }

 private:
  IPlayerControl* _playerControl = nullptr;
  ICollisionControl* _collisionControl = nullptr;
  IRagdollModel* _ragdollModel = nullptr;
  engine::Handle<engine::RagdollPuppet> _puppet;
};

}  // namespace game
