#pragma once
// The weapon contract an actor's armoury works with: a weapon reports its state changes as
// WeaponStateInfo records (an event of the weapon's component), and is fired, reloaded and aimed through
// IWeapon.
#include <glm/vec3.hpp>

namespace game {

class IPlayerControl;

enum class WeaponState : int {
  StartLoading = 0,
  Loading = 1,
  FinishLoading = 2,
  StartFiring = 3,
  Firing = 4,
  FinishFiring = 5,
  StartEquipping = 6,
  Equipping = 7,
  FinishEquipping = 8,
};

struct WeaponStateInfo {
  WeaponStateInfo(WeaponState state, float time) : weaponState(state), stateTime(time) {}
  WeaponState weaponState;
  float stateTime;  // seconds
};

// Implemented by a component on a weapon template's root object.
class IWeapon {
 public:
  virtual ~IWeapon() = default;
  virtual IPlayerControl* Owner() const = 0;
  virtual void SetOwner(IPlayerControl* owner) = 0;
  virtual void Fire() = 0;
  virtual void Reload() = 0;
  virtual void SetFire(bool fire) = 0;
  virtual void AimTo(glm::vec3 point, bool aim) = 0;
};

}  // namespace game
