#pragma once
// ActorArmoury: the actor's weapon slot (IActorArmoury). EquipWeapon copies a weapon template
// through the pool front (the armoury's object being the pool object) under the character's root
// and gives the weapon its owner; firing and aiming go to the current weapon's IWeapon and do
// nothing while none is equipped. OnNotify turns a weapon's state reports into the armoury's
// events.
#include <memory>

#include <glm/vec3.hpp>

#include "game/actors/i_actor_armoury.h"
#include "game/actors/weapon.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class ActorArmoury : public engine::Component, public IActorArmoury {
 public:
  engine::Handle<engine::GameObject> currentWeapon;

  engine::Event<float> weaponStartLoading, weaponLoading, weaponFinishLoading;
  engine::Event<float> weaponStartFiring, weaponFiring, weaponFinishFiring;
  engine::Event<float> weaponStartEquipping, weaponEquipping, weaponFinishEquipping;
  engine::Event<> pickedWeapon, changeWeapon, dropWeapon;

  IPlayerControl* playerControl() const override { return _playerControl; }
  void SetPlayerControl(IPlayerControl* playerControl) override { _playerControl = playerControl; }
  void EquipWeapon(const std::shared_ptr<const engine::Prefab>& weaponTemplate) override;
  void DisposeCurrentWeapon() override;
  void Fire() override;
  void AnimationEventShoot() { Fire(); }
  void AimTo(glm::vec3 point, bool aim);
  engine::GameObject* GetWeapon() const { return currentWeapon.get(); }
  void OnNotify(const WeaponStateInfo& info);

 private:
  IWeapon* Weapon() const;

  IPlayerControl* _playerControl = nullptr;
};

}  // namespace game
