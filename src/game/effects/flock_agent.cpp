/*
 * Turns the velocity chosen by the flock into a rotation and a step for one agent.
 */
#include "game/effects/flock_agent.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace game {

void FlockAgent::OnFirstFrame() {
  // A collider that is already assigned is kept.
  if (!agentCollider) agentCollider = GetComponent<engine::Collider>();
}

void FlockAgent::Move(glm::vec2 velocity, float deltaTime) {
  glm::vec3 v(velocity.x, velocity.y, 0.0f);
  // A zero vector cannot be normalised, so a resting agent keeps its rotation.
  if (glm::dot(v, v) <= 0.0f) return;
  engine::Transform& t = transform();
  t.SetRotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(v)));
  t.SetPosition(t.position() + v * deltaTime);
}

}  // namespace game
