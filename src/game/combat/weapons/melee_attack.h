#pragma once
// MeleeAttack: a short-lived wedge-shaped hit volume in front of a character. Spawn copies the
// built-in "MeleeAttack" template (a MeleeAttack with a kinematic body and a DestroyMe on its root,
// a HitBox with a trigger mesh collider on a child), shapes the wedge and arms its removal. A body
// entering the wedge takes the damage and, when impulse data was given, a ragdoll push.
#include <optional>

#include <glm/vec3.hpp>

#include "game/combat/ragdoll_impulse_data.h"
#include "game/combat/weapons/base_projectile.h"

namespace game {

class DestroyMe;
class HitBox;
class IPlayerControl;

class MeleeAttack : public BaseProjectile {
 public:
  std::optional<RagdollImpulseData> impulseData;
  float lifeTime = 0.0f;

  // Throws std::runtime_error when the built-in template is missing or carries no MeleeAttack and
  // HitBox.
  static MeleeAttack* Spawn(IPlayerControl* owner, bool setParent, glm::vec3 position, glm::vec3 direction,
                            float radius, float angle, float height, float damage, float lifetime,
                            std::optional<RagdollImpulseData> impulseData = std::nullopt);

  IPlayerControl* Owner() const { return _owner; }
  void SetOwner(IPlayerControl* owner) { _owner = owner; }
  HitBox* hitBox() const { return _hitBox; }

  void OnCreate() override;
  // The wedge is a trigger: contacts of the body do nothing.
  void HandleContact(engine::GameObject&) override {}
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  HitBox* _hitBox = nullptr;
  DestroyMe* _destroyMe = nullptr;
  IPlayerControl* _owner = nullptr;
};

}  // namespace game
