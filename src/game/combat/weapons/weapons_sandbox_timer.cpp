#include "game/combat/weapons/weapons_sandbox_timer.h"

#include "game/actors/weapon.h"
#include "game/combat/weapons/ability_blizzard.h"
#include "game/combat/weapons/melee_attack.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

void WeaponsSandboxTimer::OnUpdate() {
  _elapsed += engine::Time::deltaTime();
  // The first round goes off at once, so that a short run shows every weapon.
  if (_round > 0 && _elapsed < interval) return;
  _elapsed = 0.0f;
  ++_round;
  if (bow)
    if (auto* weapon = bow->GetComponent<IWeapon>()) weapon->Fire();
  if (swingAt)
    MeleeAttack::Spawn(nullptr, false, swingAt->position(), swingAt->forward(), swingRadius, swingAngle, 1.0f,
                       10.0f, swingLifetime);
  if (blizzard && blizzardAt)
    if (auto* ability = blizzard->GetComponent<AbilityBlizzard>()) ability->Launch(blizzardAt->position());
}

}  // namespace game
