/*
 * Derives the goal's opening from its trigger box and keeps aim points inside it.
 */
#include "game/soccer/net_goal_collider.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"

namespace game {

glm::vec2 GoalMouth::Clamp(glm::vec2 p, float inset) const {
  if (!bounded) return p;
  // An inset wider than half the opening would cross the limits, so hi never drops below lo: for 0
  // to 1 with inset 0.6, both become 0.6.
  const glm::vec2 lo = min + inset, hi = glm::max(max - inset, lo);
  return glm::clamp(p, lo, hi);
}

GoalMouth NetGoalCollider::Mouth() const {
  GoalMouth mouth;
  const engine::Transform& t = transform();
  auto* box = GetComponent<engine::BoxCollider>();
  if (!box) {
    mouth.z = t.position().z;
    return mouth;
  }
  // The goal stands square to the pitch: the box's corners give the opening and its front face.
  const glm::vec3 half = box->size() * 0.5f;
  const glm::vec3 a = t.TransformPoint(box->center() - half), b = t.TransformPoint(box->center() + half);
  // Rotation or negative scale can swap the transformed corners, so they are sorted per axis.
  const glm::vec3 lo = glm::min(a, b), hi = glm::max(a, b);
  mouth.z = lo.z;
  mouth.min = {lo.x, lo.y};
  mouth.max = {hi.x, hi.y};
  mouth.bounded = true;
  return mouth;
}

void NetGoalCollider::OnTriggerEnter(engine::Collider&) {
  engine::Debug::Log("TriggerEnter");
}

}  // namespace game
