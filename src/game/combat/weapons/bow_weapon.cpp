/*
 * Passes weapon commands on to the projectile actor found on the same object. The actor is looked
 * up in the first frame, and until then, or when the object has none, firing and aiming commands
 * do nothing.
 */
#include "game/combat/weapons/bow_weapon.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {

engine::Routine LoadingRoutine() {
  co_await engine::NextFrame{};
}

}  // namespace

void BowWeapon::OnFirstFrame() {
  projectileActor = GetComponent<IProjectileActor>();
  // Hands over an owner that was set before the actor was known; SetOwner could only store it
  // then.
  if (projectileActor) projectileActor->SetOwner(_owner);
}

void BowWeapon::SetOwner(IPlayerControl* owner) {
  _owner = owner;
  if (projectileActor) projectileActor->SetOwner(owner);
}

void BowWeapon::Fire() {
  if (projectileActor) projectileActor->Fire();
}

void BowWeapon::Reload() {
  loadingRoutine = StartRoutine(LoadingRoutine());
}

void BowWeapon::SetFire(bool value) {
  if (projectileActor) projectileActor->SetFire(value);
}

void BowWeapon::AimTo(glm::vec3 point, bool value) {
  if (projectileActor) projectileActor->AimTo(point, value);
}

void BowWeapon::AddForce(glm::vec3 direction, float force) {
  // A zero vector cannot be normalised and would put NaN into the body. Otherwise only force sets
  // the strength: (0, 0, 2) with force 5 gives an impulse of 5.
  if (glm::length(direction) <= 0.0f) return;
  if (auto* body = GetComponent<engine::Rigidbody>())
    body->AddForce(glm::normalize(direction) * force, engine::ForceMode::Impulse);
}

void BowWeapon::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space) && projectileActor) projectileActor->SetFire(true);
}

}  // namespace game
