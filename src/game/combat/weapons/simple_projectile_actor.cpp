/*
 * Launches pooled projectiles from the body part the owner is aiming with. AimedPart picks that
 * part for both uses: OnUpdate keeps spawnLocator on it, and Launch takes position and direction
 * from it. CollisionModelColliders is a free function because melee attacks need the same ignore
 * list.
 */
#include "game/combat/weapons/simple_projectile_actor.h"

#include "game/actors/collision_model.h"
#include "game/actors/i_collision_control.h"
#include "game/actors/i_player_control.h"
#include "game/combat/weapons/i_projectile.h"
#include "game/pools/global_pool.h"
#include "game/pools/mega_pool.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/find_descendant.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

std::vector<engine::Collider*> CollisionModelColliders(IPlayerControl* owner) {
  if (!owner || !owner->collisionControl()) return {};
  CollisionModel* model = owner->collisionControl()->CollisionModel();
  if (!model) return {};
  return model->Colliders();
}

void SimpleProjectileActor::OnFirstFrame() {
  if (spawnLocator) aimTo = spawnLocator->forward();
}

engine::Transform& SimpleProjectileActor::AimedPart() const {
  if (_owner) {
    // The last entry in the solver's bone list is taken as the aimed part. If the solver, the list
    // or the matching descendant is missing, the choice falls through to spawnLocator and then to
    // this object.
    if (engine::animation::AimIK* aim = _owner->aimIK(); aim && !aim->bones.empty()) {
      if (engine::GameObject* bone = engine::animation::FindDescendant(aim->transform(), aim->bones.back()))
        return bone->transform();
    }
  }
  return spawnLocator ? *spawnLocator : transform();
}

void SimpleProjectileActor::OnUpdate() {
  if (!spawnLocator) return;
  engine::Transform& part = AimedPart();
  // Only the position is copied, so the locator keeps its own rotation. When the locator is itself
  // the aimed part there is nothing to move.
  if (&part != spawnLocator) spawnLocator->SetPosition(part.position());
}

engine::GameObject* SimpleProjectileActor::Launch() {
  if (!projectile.prefab) return nullptr;
  engine::Transform& part = AimedPart();
  // An unrotated part has up (0, 1, 0), so its shot goes along (0, -1, 0).
  const glm::vec3 direction = -part.up();
  engine::GameObject* copy = MegaPool::Instantiate(&GlobalPool::Instance()->gameObject(), projectile.prefab,
                                                   part.position(), glm::quat(1, 0, 0, 0));
  if (!copy) return nullptr;
  copy->transform().SetRotation(engine::Transform::LookRotation(direction));
  if (auto* shot = copy->GetComponent<IProjectile>()) {
    // The strength is drawn between min and max for each shot. What it does depends on the
    // projectile: BaseProjectile pushes its rigid body, while SpellProjectile stores it as its
    // flight speed.
    shot->SetExternalForce(direction * engine::Random::Range(projectile.min, projectile.max));
    shot->SetIgnoreColliders(CollisionModelColliders(_owner));
  }
  return copy;
}

}  // namespace game
