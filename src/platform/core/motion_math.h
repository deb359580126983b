#pragma once
// Stepping values towards targets, frame by frame: by a bounded amount (MoveTowards, RotateTowards) or
// smoothly, critically damped (SmoothDamp). None of them overshoots its target.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace engine {

// current moved towards target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);

// The direction of current turned towards the direction of target by at most maxRadians, and its
// length moved towards target's length by at most maxMagnitudeDelta. A zero vector only changes length.
glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians, float maxMagnitudeDelta);
// from turned towards to by at most maxDegrees (the shorter way round).
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);

// A spring-damper without oscillation that reaches target in about smoothTime seconds; velocity is the
// caller's state, kept between calls. maxSpeed bounds the speed of the change.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
