#pragma once
// Steering of the opponents: swerving around what the vision's avoidance fan sees.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

class IActorVision;

// The move vector for the direction f: while the vision avoids something, `angle` (degrees) grows
// by dt × avoidMultiplier / 10 and f is turned by it; otherwise `angle` returns to 0.
glm::vec2 Swerve(glm::vec3 f, const IActorVision& vision, float dt, float& angle);

}  // namespace game
