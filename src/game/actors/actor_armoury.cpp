/*
 * Keeps one weapon for an actor and passes orders and reports between the two. Orders go down
 * through Weapon(), which looks the component up on each call; reports come up through OnNotify as
 * events. SetPlayerControl must run before EquipWeapon, which reads the character's transform.
 */
#include "game/actors/actor_armoury.h"

#include "game/actors/i_player_control.h"
#include "game/pools/mega_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void ActorArmoury::EquipWeapon(const std::shared_ptr<const engine::Prefab>& weaponTemplate) {
  engine::Transform& root = _playerControl->transform();
  engine::GameObject* weapon =
      MegaPool::Instantiate(&gameObject(), weaponTemplate, root.position(), root.rotation(), &root, true);
  currentWeapon = weapon;
  // Zero offset and identity rotation (w comes first) put the weapon exactly on the root, whatever
  // local pose the copy arrived with.
  weapon->transform().SetLocalPosition(glm::vec3(0.0f));
  weapon->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  // Weapon() reads currentWeapon, so the slot has to be filled before this.
  if (IWeapon* w = Weapon()) w->SetOwner(_playerControl);
}

void ActorArmoury::DisposeCurrentWeapon() {
  MegaPool::Despawn(currentWeapon.get());
}

IWeapon* ActorArmoury::Weapon() const {
  engine::GameObject* weapon = currentWeapon.get();
  return weapon ? weapon->GetComponent<IWeapon>() : nullptr;
}

void ActorArmoury::Fire() {
  if (IWeapon* w = Weapon()) w->Fire();
}

void ActorArmoury::AimTo(glm::vec3 point, bool aim) {
  if (IWeapon* w = Weapon()) w->AimTo(point, aim);
}

void ActorArmoury::OnNotify(const WeaponStateInfo& info) {
  const float t = info.stateTime;
  switch (info.weaponState) {
    case WeaponState::StartEquipping:
      return weaponStartEquipping.Invoke(t);
    case WeaponState::Equipping:
      return weaponEquipping.Invoke(t);
    case WeaponState::FinishEquipping:
      weaponFinishEquipping.Invoke(t);
      // Listeners hear that equipping has finished before the reload is requested.
      if (IWeapon* w = Weapon()) w->Reload();
      return;
    case WeaponState::StartLoading:
      return weaponStartLoading.Invoke(t);
    case WeaponState::Loading:
      return weaponLoading.Invoke(t);
    case WeaponState::FinishLoading:
      return weaponFinishLoading.Invoke(t);
    case WeaponState::StartFiring:
      return weaponStartFiring.Invoke(t);
    case WeaponState::Firing:
      return weaponFiring.Invoke(t);
    case WeaponState::FinishFiring:
      // The end of firing also announces the drop, after the firing event.
      weaponFinishFiring.Invoke(t);
      dropWeapon.Invoke();
      return;
  }
}

}  // namespace game
