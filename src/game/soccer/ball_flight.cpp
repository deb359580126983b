#include "game/soccer/ball_flight.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace game {

namespace {

constexpr float kLowestElevation = -1.2f;   // radians: steeply down, for a target at the feet
constexpr float kHighestElevation = 0.78f;  // about 45 degrees: the farthest-reaching arc
constexpr int kMaxSteps = 2000;             // 40 s of flight at 0.02 s: far beyond any pitch

}  // namespace

float FlightHeightAt(glm::vec3 from, glm::vec3 velocity, glm::vec3 to, const BallFlight& flight) {
  const glm::vec2 across{to.x - from.x, to.z - from.z};
  const float distance = glm::length(across);
  if (distance < 1e-4f) return from.y;
  const glm::vec2 along = across / distance;
  glm::vec3 v = velocity;
  float covered = 0.0f, height = from.y;
  for (int i = 0; i < kMaxSteps; ++i) {
    v += flight.gravity * flight.step;
    v /= 1.0f + flight.drag * flight.step;
    const float advance = glm::dot(glm::vec2(v.x, v.z), along) * flight.step;
    const float rise = v.y * flight.step;
    if (advance <= 0.0f) return height;  // no longer moving towards the target
    if (covered + advance >= distance) return height + rise * (distance - covered) / advance;
    covered += advance;
    height += rise;
  }
  return height;
}

glm::vec3 LaunchVelocityThrough(glm::vec3 from, glm::vec3 to, float speed, const BallFlight& flight) {
  glm::vec2 across{to.x - from.x, to.z - from.z};
  const float distance = glm::length(across);
  if (distance < 1e-4f) return glm::vec3(0.0f, to.y >= from.y ? speed : -speed, 0.0f);
  across /= distance;
  auto launch = [&](float elevation) {
    const float flat = std::cos(elevation) * speed;
    return glm::vec3(across.x * flat, std::sin(elevation) * speed, across.y * flat);
  };
  // On the lower arc the height reached over the target rises with the elevation: halve the range.
  float low = kLowestElevation, high = kHighestElevation;
  if (FlightHeightAt(from, launch(high), to, flight) < to.y) return launch(high);
  if (FlightHeightAt(from, launch(low), to, flight) > to.y) return launch(low);
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (low + high);
    (FlightHeightAt(from, launch(mid), to, flight) < to.y ? low : high) = mid;
  }
  return launch(0.5f * (low + high));
}

}  // namespace game
