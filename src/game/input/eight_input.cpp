/*
 * Both strategies share one smoothing step and differ in what they return: the smoothed vector or
 * the raw direction.
 */
#include "game/input/eight_input.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace game {

glm::vec2 EightInput::Smooth(glm::vec2& smoothed, float sensitive, glm::vec2 newPos, glm::vec2 previousPos) {
  const glm::vec2 delta = newPos - previousPos;
  const float length = glm::length(delta);
  // A drag of no length has no direction, and dividing by it would give NaN.
  const glm::vec2 direction = length > 0.0f ? delta / length : glm::vec2(0.0f);
  // With sensitive 1000, a 250 pixel drag gives t = 0.25, a quarter of the way to its direction.
  const float t = sensitive > 0.0f ? std::clamp(length / sensitive, 0.0f, 1.0f) : 1.0f;
  smoothed += (direction - smoothed) * t;
  if (glm::length(smoothed) > 1.0f) smoothed = glm::normalize(smoothed);
  return direction;
}

glm::vec2 EightInput::GetDirection(glm::vec2 newPos, glm::vec2 previousPos) {
  Smooth(virtualJoystickVector, sensitive, newPos, previousPos);
  return virtualJoystickVector;
}

glm::vec2 JoystickInput::GetDirection(glm::vec2 newPos, glm::vec2 previousPos) {
  return EightInput::Smooth(virtualJoystickVector, sensitive, newPos, previousPos);
}

}  // namespace game
