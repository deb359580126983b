/*
 * Answers each perception with one physics overlap query around the character, written into the
 * perception's own buffer and returned as a view of its first n entries, so an answer holds at
 * most kMaxSeen (32) colliders.
 */
#include "game/actors/perception.h"

#include "game/actors/i_player_control.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

constexpr float kAroundRadius = 5.0f;

}  // namespace

std::span<engine::Collider* const> BallPerception::Tick() {
  const engine::Transform& t = _character->transform();
  int n = engine::Physics::OverlapSphereNonAlloc(t.position() + t.forward() * 1.0f, radius, _seen, layerMask);
  return {_seen.data(), size_t(n)};
}

std::span<engine::Collider* const> ObjectsAroundPerception::Tick() {
  int n = engine::Physics::OverlapSphereNonAlloc(_character->transform().position(), kAroundRadius, _seen,
                                                 ~layerMask);
  return {_seen.data(), size_t(n)};
}

std::span<engine::Collider* const> ObjectsInFrontPerception::Tick() {
  const engine::Transform& t = _character->transform();
  // For a character at the origin facing +z the centre is (0, 1, 1.5), and the box reaches from z
  // 0 to 3 and from y 0.8 to 1.2. The centre follows the model's view vector, while the box turns
  // with the root.
  boxPosition = t.position() + t.up() * 1.0f + _character->GetViewVector() * 1.5f;
  int n = engine::Physics::OverlapBoxNonAlloc(boxPosition, halfExtHitBox, t.rotation(), _seen, ~layerMask);
  return {_seen.data(), size_t(n)};
}

std::span<engine::Collider* const> PenaltyPerception::Tick() {
  int n = engine::Physics::OverlapSphereNonAlloc(_character->transform().position(), kAroundRadius, _seen,
                                                 ~layerMask);
  return {_seen.data(), size_t(n)};
}

}  // namespace game
