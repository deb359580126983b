/*
 * Creates a wedge-shaped trigger from a pooled template and applies its effects to bodies that
 * enter it. Spawn does the whole setup: it shapes the wedge, then writes the owner, damage,
 * lifetime, ignore list and impulse into the copy. OnTriggerEnter later reads the damage and
 * impulse from there. Removal is left to the DestroyMe component, which Spawn arms when the
 * template has one.
 */
#include "game/combat/weapons/melee_attack.h"

#include <memory>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "game/actors/i_player_control.h"
#include "game/combat/damage_data.h"
#include "game/combat/damage_interfaces.h"
#include "game/combat/pickables.h"
#include "game/combat/weapons/hit_box.h"
#include "game/combat/weapons/simple_projectile_actor.h"
#include "game/pools/mega_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

void MeleeAttack::OnCreate() {
  BaseProjectile::OnCreate();
  _hitBox = GetComponentInChildren<HitBox>(true);
  // The collider that matters sits on the hit box child, so it replaces the one cached by the base
  // class. SetIgnoreColliders then works on the wedge itself.
  if (_hitBox) _collider = _hitBox->GetComponent<engine::MeshCollider>();
  _destroyMe = GetComponent<DestroyMe>();
}

MeleeAttack* MeleeAttack::Spawn(IPlayerControl* owner, bool setParent, glm::vec3 position,
                                glm::vec3 direction, float radius, float angle, float height, float damage,
                                float lifetime, std::optional<RagdollImpulseData> impulseData) {
  // The engine's asset cache keeps the template once read: a new engine (on other assets) reads its own.
  const std::shared_ptr<const engine::Prefab> templateObject = engine::Resources::LoadPrefab("MeleeAttack");
  if (!templateObject)
    throw std::runtime_error("Resources/MeleeAttack.json: the melee attack template is missing");
  // The attack follows the owner only when setParent is true and there is an owner; otherwise it
  // stays where it was spawned.
  engine::Transform* parent = setParent && owner ? &owner->transform() : nullptr;
  engine::GameObject* copy = MegaPool::Instantiate(nullptr, templateObject, position, glm::quat(1, 0, 0, 0),
                                                   parent, parent != nullptr);
  auto* melee = copy->GetComponent<MeleeAttack>();
  if (!melee || !melee->_hitBox) {
    // The copy is returned to the pool before the throw, so a bad template leaves no stray object
    // in the scene.
    MegaPool::Despawn(copy);
    throw std::runtime_error(
        "Resources/MeleeAttack.json: the template needs a MeleeAttack and a HitBox child");
  }
  melee->_hitBox->BuildHitBox(radius, angle, height);
  melee->_owner = owner;
  melee->damage = damage;
  melee->lifeTime = lifetime;
  if (melee->_destroyMe) {
    melee->_destroyMe->deathtimer = lifetime;
    // A reused copy may still hold the elapsed time of its last use, so the timer restarts from
    // zero and the component is switched on again.
    melee->_destroyMe->timer = 0.0f;
    melee->_destroyMe->SetEnabled(true);
  }
  melee->SetIgnoreColliders(CollisionModelColliders(owner));
  melee->impulseData = impulseData;
  melee->SetPosition(position);
  // A zero direction has no heading to look along, so the copy then keeps the rotation it was
  // created with.
  if (glm::length(direction) > 0.0f)
    copy->transform().SetRotation(engine::Transform::LookRotation(glm::normalize(direction)));
  return melee;
}

void MeleeAttack::OnTriggerEnter(engine::Collider& other) {
  // The target is the object that holds the rigid body, not the collider that was touched, so a
  // hit on a child collider reaches the components beside the body. Colliders without a body are
  // ignored.
  engine::Rigidbody* body = other.attachedRigidbody();
  if (!body) return;
  engine::GameObject& target = body->gameObject();
  if (auto* damageable = target.GetComponent<IDamageable>())
    damageable->RecieveDamage(HittingDamage(nullptr, damage, DamageSource::Weapon));
  if (auto* physical = target.GetComponent<IPhysical>(); physical && impulseData)
    physical->ReceiveRagdollImpulse(*impulseData);
}

}  // namespace game
