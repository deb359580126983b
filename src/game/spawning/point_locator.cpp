/*
 * Answers a spawn query with the object's own transform, for the point and the sphere locator
 * alike, so neither of them ever refuses. The rest is geometry for drawing: Circle takes two axes
 * from GetComponentsFromNormal and steps around them.
 */
#include "game/spawning/point_locator.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "game/spawning/sphere_locator.h"
#include "platform/core/transform.h"

namespace game {

namespace {

SpawnPoint OwnPlace(const engine::Transform& t) {
  return {t.position(), t.eulerAngles()};
}

}  // namespace

std::optional<SpawnPoint> PointLocator::GetAvailableSpawnLocation(glm::vec3, uint32_t, int) {
  return OwnPlace(transform());
}

std::optional<SpawnPoint> SphereLocator::GetAvailableSpawnLocation(glm::vec3, uint32_t, int) {
  return OwnPlace(transform());
}

std::pair<glm::vec3, glm::vec3> PointLocator::GetComponentsFromNormal(glm::vec3 normal) {
  const glm::vec3 up(0, 1, 0);
  glm::vec3 u = glm::cross(normal, up);
  // A vertical or zero normal leaves a cross product of almost no length, which cannot be
  // normalized. Otherwise a normal of (0, 0, 1) gives u = (-1, 0, 0) and v = (0, 1, 0).
  if (glm::dot(u, u) < 1e-10f) return {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1)};
  u = glm::normalize(u);
  const glm::vec3 v = glm::normalize(glm::cross(u, normal));
  return {u, v};
}

void PointLocator::Circle(glm::vec3 origin, glm::vec3 normalRadius, int segments,
                          const DrawLineFn& drawLine) {
  if (segments <= 0 || !drawLine) return;
  const float r = glm::length(normalRadius);
  const std::pair<glm::vec3, glm::vec3> axes = GetComponentsFromNormal(normalRadius);
  const glm::vec3 u = axes.first, v = axes.second;
  auto at = [&](int i) {
    // With 4 segments the angles are 0, 90, 180 and 270 degrees; index 4 is a full turn, so the
    // last line closes the circle.
    const float a = glm::two_pi<float>() * float(i) / float(segments);
    return origin + u * r * std::cos(a) + v * r * std::sin(a);
  };
  for (int i = 0; i < segments; ++i) drawLine(at(i), at(i + 1));
}

}  // namespace game
