/*
 * Computes the steering vector of one flock agent from the placements of its neighbours.
 * Alignment, cohesion and avoidance work from averages, steered cohesion smooths its result with a
 * velocity that outlives the call, and the composite adds up the weighted results of its children.
 * With no neighbours to average, each returns a fixed fallback instead of dividing by zero.
 */
#include "soccer/effects/flock_behavior.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "soccer/effects/flock.h"
#include "soccer/effects/flock_agent.h"

namespace game {

namespace {

// The context must not be empty, as the sum is divided by its size; both callers check that first.
glm::vec3 MeanPosition(FlockContext context) {
  glm::vec3 sum(0.0f);
  for (const AgentPlacement& p : context) sum += p.position;
  return sum / float(context.size());
}

// Critically damped approach of current to target (a spring that does not overshoot).
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smooth time is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // A polynomial approximation of e to the power -x: for x = 1 it gives 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  glm::vec3 result = target + (change + temp) * exp;
  // Do not pass the target.
  if (glm::dot(target - current, result - target) > 0.0f) {
    // Reached when result lies beyond target as seen from current: going from 0 to 10, a result of
    // 11 gives 10 * 1 > 0.
    result = target;
    velocity = (result - target) / dt;
  }
  return result;
}

}  // namespace

glm::vec3 AlignmentBehaviour::CalculateMove(const FlockAgent& agent, FlockContext context, const Flock&) {
  if (context.empty()) return agent.transform().up();
  glm::vec3 sum(0.0f);
  for (const AgentPlacement& p : context) sum += p.forward;
  return sum / float(context.size());
}

glm::vec3 CohesionBehaviour::CalculateMove(const FlockAgent& agent, FlockContext context, const Flock&) {
  if (context.empty()) return glm::vec3(0.0f);
  return MeanPosition(context) - agent.transform().position();
}

glm::vec3 AvoidanceBehaviour::CalculateMove(const FlockAgent& agent, FlockContext context,
                                            const Flock& flock) {
  glm::vec3 self = agent.transform().position();
  glm::vec3 sum(0.0f);
  int avoided = 0;
  for (const AgentPlacement& p : context) {
    glm::vec3 d = self - p.position;
    // Both sides are squared, which saves a square root: an offset of (3, 4, 0) is compared as 25.
    if (glm::dot(d, d) < flock.SquareAvoidanceRadius()) {
      sum += d;
      ++avoided;
    }
  }
  // The mean is over the neighbours inside the radius, not the whole context.
  return avoided ? sum / float(avoided) : glm::vec3(0.0f);
}

glm::vec3 SteeredCohesionBehavior::CalculateMove(const FlockAgent& agent, FlockContext context,
                                                 const Flock&) {
  if (context.empty()) return glm::vec3(0.0f);
  glm::vec3 cohesion = MeanPosition(context) - agent.transform().position();
  return SmoothDamp(agent.transform().forward(), cohesion, currentVelocity, agentSmoothTime,
                    engine::Time::deltaTime());
}

glm::vec3 CompositeBehavior::CalculateMove(const FlockAgent& agent, FlockContext context,
                                           const Flock& flock) {
  // Weights pair with behaviours by index, so unequal lengths end here before the loop could read
  // past the weights.
  if (weights.size() != behaviors.size()) {
    engine::Debug::LogError("Data mismatch" + name);
    return glm::vec3(0.0f);
  }
  glm::vec3 move(0.0f);
  for (size_t i = 0; i < behaviors.size(); ++i) {
    if (!behaviors[i]) continue;
    glm::vec3 partial = behaviors[i]->CalculateMove(agent, context, flock) * weights[i];
    float length2 = glm::dot(partial, partial);
    // Caps each part at its weight: with weight 2, a part of length 6 is cut to 2 and one of
    // length 1 passes unchanged.
    if (length2 > 0.0f && length2 > weights[i] * weights[i]) partial = glm::normalize(partial) * weights[i];
    move += partial;
  }
  return move;
}

}  // namespace game
