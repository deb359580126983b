#pragma once
// BowWeapon: a weapon that fires through the projectile actor on its object and reports its
// state through StateReported. The space key sets it firing (a keyboard hook for trying it out).
#include <vector>

#include <glm/vec3.hpp>

#include "game/actors/weapon.h"
#include "game/combat/weapons/i_projectile_actor.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine_handle.h"

namespace game {

class BowWeapon : public engine::Component, public IWeapon {
 public:
  engine::Event<const WeaponStateInfo&> StateReported;
  engine::RoutineHandle fireRoutine;
  engine::RoutineHandle loadingRoutine;
  IProjectileActor* projectileActor = nullptr;
  float fireTime = 0.0f;
  float loadingTime = 0.0f;
  float equippTime = 0.0f;

  IPlayerControl* Owner() const override { return _owner; }
  void SetOwner(IPlayerControl* owner) override;
  void Fire() override;
  void Reload() override;
  void SetFire(bool value) override;
  void AimTo(glm::vec3 point, bool value) override;
  // An impulse of force along the normalised direction on the weapon's own body.
  void AddForce(glm::vec3 direction, float force);

  void ReportState(const WeaponStateInfo& info) { StateReported.Invoke(info); }

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  IPlayerControl* _owner = nullptr;
};

}  // namespace game
