#pragma once
// RagdollImpulseData: a push on one body group of a character's ragdoll. puppetGroup is a muscle
// group in the ragdoll's numbering (engine::MuscleGroup as an int).
#include <glm/vec3.hpp>

namespace game {

struct RagdollImpulseData {
  RagdollImpulseData(glm::vec3 direction, int puppetGroup, float force)
      : direction(direction), puppetGroup(puppetGroup), force(force) {}
  glm::vec3 direction;
  int puppetGroup;
  float force;
};

}  // namespace game
