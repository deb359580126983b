/*
 * Turns a direction in the ground plane by an angle that the caller stores between calls, keeping
 * its length.
 */
#include "game/soccer/states/steering.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/actors/i_actor_vision.h"

namespace game {

glm::vec2 Swerve(glm::vec3 f, const IActorVision& vision, float dt, float& angle) {
  if (!vision.avoiding()) {
    angle = 0.0f;
    return {f.x, f.z};
  }
  // With dt 0.02 and a multiplier of 50 each call adds 0.1 degrees.
  angle += dt * vision.avoidMultiplier() / 10.0f;
  const float a = glm::radians(angle);
  const float c = std::cos(a), s = std::sin(a);
  // At 90 degrees, forward (0, 1) becomes (-1, 0).
  return {f.x * c - f.z * s, f.x * s + f.z * c};
}

}  // namespace game
