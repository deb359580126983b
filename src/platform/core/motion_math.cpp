/*
 * Computes the next value of a motion from the current one. The vector RotateTowards treats
 * direction and length apart, using the scalar MoveTowards for the length; both SmoothDamp forms
 * share DampStep, then stop on the target if the step went past it. Only the damped motions carry
 * state between calls, in the caller's velocity.
 */
#include "platform/core/motion_math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
  glm::vec3 delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters when maxDistanceDelta is negative: the first test then fails at distance
  // 0 and the division below would be 0 / 0.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians, float maxMagnitudeDelta) {
  float currentLength = glm::length(current), targetLength = glm::length(target);
  float length = MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
  // A zero vector has no direction, so the other one's is used. If both are zero, the 1e-30
  // divisor keeps the result zero instead of NaN.
  if (currentLength == 0.0f || targetLength == 0.0f) {
    glm::vec3 direction =
        currentLength > 0 ? current / currentLength : target / std::max(targetLength, 1e-30f);
    return direction * length;
  }
  glm::vec3 from = current / currentLength, to = target / targetLength;
  // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
  float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  if (angle <= maxRadians) return to * length;
  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < 1e-6f) {  // opposite directions: turn about any axis at right angles
    axis = glm::cross(from, std::fabs(from.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  }
  glm::vec3 turned = glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
  return turned * length;
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
  // q and -q are the same rotation, so the sign is dropped to measure the shorter way. A dot of
  // 0.7071 gives 90 degrees; with maxDegrees 30 the slerp below goes a third of the way.
  float d = std::min(std::fabs(glm::dot(from, to)), 1.0f);
  float angle = glm::degrees(2.0f * std::acos(d));
  if (angle <= maxDegrees || angle == 0.0f) return to;
  return glm::slerp(from, glm::dot(from, to) < 0 ? -to : to, maxDegrees / angle);
}

namespace {

// One step of the critically damped spring; returns the new value and updates velocity. The change is
// first clamped to what maxSpeed allows over smoothTime.
template <class V>
V DampStep(V current, V& velocity, float smoothTime, float deltaTime, float maxSpeed, V change,
           float changeLength) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: smoothTime 0.2 and deltaTime 0.02 give x = 0.2 and
  // decay 0.8189, against 0.8187.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float maxChange = maxSpeed * smoothTime;
  if (changeLength > maxChange) change = change * (maxChange / changeLength);
  V limitedTarget = current - change;
  V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  return limitedTarget + (change + temp) * decay;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  float change = current - target;
  float result = DampStep(current, velocity, smoothTime, deltaTime, maxSpeed, change, std::fabs(change));
  // Past the target (it can happen with large steps): stop on it.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = deltaTime > 0 ? 0.0f : velocity;
  }
  return result;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  glm::vec3 change = current - target;
  glm::vec3 result =
      DampStep(current, velocity, smoothTime, deltaTime, maxSpeed, change, glm::length(change));
  // Positive when the result lies beyond the plane through target at right angles to the path.
  if (glm::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = glm::vec3(0.0f);
  }
  return result;
}

}  // namespace engine
