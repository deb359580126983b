#pragma once
// IActorArmoury: the actor's weapon slot. The soccer game equips no weapon; the contract serves
// characters that carry one (weapon.h).
#include <memory>

namespace engine {
class Prefab;
}

namespace game {

class IPlayerControl;

class IActorArmoury {
 public:
  virtual ~IActorArmoury() = default;

  virtual IPlayerControl* playerControl() const = 0;
  virtual void SetPlayerControl(IPlayerControl* playerControl) = 0;
  // Copies the weapon template under the character and makes it the current weapon.
  virtual void EquipWeapon(const std::shared_ptr<const engine::Prefab>& weaponTemplate) = 0;
  // Returns the current weapon to its pool (or destroys it).
  virtual void DisposeCurrentWeapon() = 0;
  // Fires the current weapon.
  virtual void Fire() = 0;
};

}  // namespace game
