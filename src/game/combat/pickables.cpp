/*
 * Runs the per-frame and contact behaviour of pick-ups and small physical objects. The components
 * work independently of each other; several create or remove objects through MegaPool, with
 * GlobalPool's object as the pool. Because such objects can be enabled again, timers, speed and
 * scale are reset when a component is enabled or disabled, not just once at the start.
 */
#include "game/combat/pickables.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "game/actors/i_player_control.h"
#include "game/pools/global_pool.h"
#include "game/pools/mega_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/motion_math.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

void PickableResource::OnTriggerEnter(engine::Collider& other) {
  // Characters pick: a collider on the "Character" layer, or one of a character's body (the project's
  // layer table puts the bodies on a layer of their own so that they never touch each other).
  static const int character = engine::Layers::NameToLayer("Character");
  const bool picker =
      other.gameObject().layer() == character || other.gameObject().GetComponentInParent<IPlayerControl>();
  // With destroy off a touch does nothing here: no effects and no removal.
  if (!destroy || !picker) return;
  // The picking effect is attached to the collider's parent, so a collider without a parent gets
  // none.
  engine::Transform* carrier = other.transform().parent();
  if (pickingEffect && carrier)
    MegaPool::Instantiate(&GlobalPool::Instance()->gameObject(), pickingEffect, carrier->position(),
                          glm::quat(1, 0, 0, 0), carrier, true);
  if (destroyEffect) destroyEffect->SetActive(true);
  PoolMember* member = nullptr;
  // A shell that did not come from the pool stays in place.
  if (physicsShell && MegaPool::IsPoolMember(*physicsShell, member)) MegaPool::Despawn(physicsShell);
}

// Runs on the first frame and on every disable, so an object enabled again waits out its delay and
// starts slowly.
void PickableGravity::Reset() {
  timeFromStart = 0.0f;
  gravity = false;
  speed = 0.0f;
}

void PickableGravity::OnUpdate() {
  timeFromStart += engine::Time::deltaTime();
  if (timeFromStart <= delayBeforeGravity || !target) return;
  engine::Transform& self = transform();
  // Stays true once set: the pull goes on even if the target moves out of range.
  if (glm::distance(self.position(), target->position()) < distanceForGravity) gravity = true;
  if (!gravity) return;
  // Grows per frame, not per second: the first pulled frame moves at 1 unit per second, the tenth
  // at 10.
  speed += 1.0f;
  self.SetPosition(
      engine::MoveTowards(self.position(), target->position(), speed * engine::Time::deltaTime()));
}

void GravityScale::OnEnable() {
  rb = GetComponent<engine::Rigidbody>();
  // Otherwise the world's gravity would be added to the force from OnPhysicsStep.
  if (rb) rb->SetUseGravity(false);
}

void GravityScale::OnPhysicsStep() {
  // Acceleration mode leaves mass out. A scale of 0.5 gives -4.905, and a negative scale lifts the
  // body.
  if (rb) rb->AddForce(glm::vec3(0.0f, globalGravity * gravityScale, 0.0f), engine::ForceMode::Acceleration);
}

void DestroyMe::OnEnable() {
  timer = 0.0f;
  // Remembered on each enable, so that OnDisable can undo scaling done in between.
  initialScale = transform().localScale();
}

void DestroyMe::OnUpdate() {
  timer += engine::Time::deltaTime();
  if (deathtimer <= timer) MegaPool::Despawn(&gameObject());
}

void DestroyMe::OnDisable() {
  timer = 0.0f;
  if (restoreScale) transform().SetLocalScale(initialScale);
}

void AfterDeathEmitter::Emit(glm::vec3 direction) {
  if (!obj) return;
  engine::GameObject* pool = &GlobalPool::Instance()->gameObject();
  for (int i = 0; i < n; ++i) {
    float rx = engine::Random::Range(-1.0f, 1.0f), rz = engine::Random::Range(-1.0f, 1.0f);
    engine::GameObject* copy =
        MegaPool::Instantiate(pool, obj, transform().position(), glm::quat(1, 0, 0, 0));
    auto* body = copy->GetComponent<engine::Rigidbody>();
    if (!body) continue;
    body->SetIsKinematic(false);
    // The upward part is always 1, whatever direction.y is. With force 100, direction (1, 0, 0),
    // rx 0.5 and rz -0.2 the force is (150, 100, -20).
    body->AddForce((glm::vec3(rx, 1.0f, rz) + glm::vec3(direction.x, 0.0f, direction.z)) * force);
  }
}

void MoveRandomlyInCollider::OnFirstFrame() {
  PickTarget();
}

void MoveRandomlyInCollider::PickTarget() {
  glm::vec3 p = transform().position();
  if (moveEnabled && boxCollider) {
    engine::Transform& box = boxCollider->transform();
    glm::vec3 scale = box.localScale();
    glm::vec3 centre = box.position() + boxCollider->center() * scale;
    // A size of 4 with scale 2 gives a half extent of 4, so the target lies within 4 units of the
    // centre on that axis.
    glm::vec3 half = boxCollider->size() * scale * 0.5f;
    targetPosition =
        centre + glm::vec3(engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y),
                           engine::Random::Range(-half.z, half.z));
  } else if (idleMovementEnabled) {
    // Measured from the current position. With the defaults, starting at y 0 the target is 0.2;
    // just past 0.1 it counts as reached, and the next target is about -0.1.
    targetPosition =
        p + glm::vec3(0.0f, isIdleMovementUp ? idleMovementPositionY : -idleMovementPositionY, 0.0f);
    isIdleMovementUp = !isIdleMovementUp;
  } else {
    targetPosition = p;
  }
}

void MoveRandomlyInCollider::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ToggleActivation();
  if (!moveEnabled && !idleMovementEnabled) return;
  engine::Transform& self = transform();
  // A change of mode takes effect here, once the old target has been reached.
  if (glm::distance(self.position(), targetPosition) < targetReachedDelta) PickTarget();
  const float dt = engine::Time::deltaTime();
  if (useSmoothDamp) {
    // Wandering is limited by smoothTime alone; bobbing also has a top speed.
    float maxSpeed = moveEnabled ? std::numeric_limits<float>::infinity() : idleMovementMaxSpeed;
    self.SetPosition(
        engine::SmoothDamp(self.position(), targetPosition, smoothDampVelocity, smoothTime, dt, maxSpeed));
  } else {
    self.SetPosition(engine::MoveTowards(self.position(), targetPosition, speed * dt));
  }
}

}  // namespace game
