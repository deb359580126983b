/*
 * Computes the steering moves and loads the behaviour assets that hold their settings. Load picks
 * the class from the asset's type, and the asset's Read fills in its members; a composite loads
 * its parts through Load again. In play, Flock calls CalculateMove for each agent, and a composite
 * passes the same context to its parts and adds up their answers.
 */
#include "game/effects/flock_behavior.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>

#include "game/effects/flock.h"
#include "game/effects/flock_agent.h"
#include "platform/core/log.h"
#include "platform/core/motion_math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

namespace {

// The context must not be empty, since the sum is divided by its size; both callers check first.
glm::vec3 MeanPosition(FlockContext context) {
  glm::vec3 sum(0.0f);
  for (const AgentPlacement& p : context) sum += p.position;
  return sum / float(context.size());
}

}  // namespace

glm::vec3 AlignmentBehaviour::CalculateMove(const FlockAgent& agent, FlockContext context,
                                            const Flock&) const {
  if (context.empty()) return agent.transform().up();
  glm::vec3 sum(0.0f);
  for (const AgentPlacement& p : context) sum += p.forward;
  return sum / float(context.size());
}

glm::vec3 CohesionBehaviour::CalculateMove(const FlockAgent& agent, FlockContext context,
                                           const Flock&) const {
  if (context.empty()) return glm::vec3(0.0f);
  // The full offset, not a unit vector, so the pull grows with the distance to the middle.
  return MeanPosition(context) - agent.transform().position();
}

glm::vec3 AvoidanceBehaviour::CalculateMove(const FlockAgent& agent, FlockContext context,
                                            const Flock& flock) const {
  glm::vec3 self = agent.transform().position();
  glm::vec3 sum(0.0f);
  int avoided = 0;
  for (const AgentPlacement& p : context) {
    glm::vec3 d = self - p.position;
    if (glm::dot(d, d) < flock.SquareAvoidanceRadius()) {
      sum += d;
      ++avoided;
    }
  }
  // With nobody inside the avoidance radius this gives no push and avoids dividing by zero.
  return avoided ? sum / float(avoided) : glm::vec3(0.0f);
}

glm::vec3 SteeredCohesionBehavior::CalculateMove(const FlockAgent& agent, FlockContext context,
                                                 const Flock&) const {
  if (context.empty()) return glm::vec3(0.0f);
  glm::vec3 cohesion = MeanPosition(context) - agent.transform().position();
  // Smoothing starts from the agent's present heading on each call; only currentVelocity carries
  // over, and it is mutable so that this const method can update it.
  return engine::SmoothDamp(agent.transform().forward(), cohesion, currentVelocity, agentSmoothTime,
                            engine::Time::deltaTime());
}

glm::vec3 CompositeBehavior::CalculateMove(const FlockAgent& agent, FlockContext context,
                                           const Flock& flock) const {
  // Each behaviour needs a weight at the same index, so unequal lists stop here, before the loop
  // could read past the weights.
  if (weights.size() != behaviors.size()) {
    engine::Debug::LogError("Data mismatch" + name);
    return glm::vec3(0.0f);
  }
  glm::vec3 move(0.0f);
  for (size_t i = 0; i < behaviors.size(); ++i) {
    // An empty slot is skipped together with its weight, leaving the other pairs aligned.
    if (!behaviors[i]) continue;
    glm::vec3 partial = behaviors[i]->CalculateMove(agent, context, flock) * weights[i];
    float length2 = glm::dot(partial, partial);
    // With weight 4, a move of length 1.5 becomes 6 and is cut to 4, while one of length 0.5
    // becomes 2 and stays. The test against zero keeps a null vector from being normalised.
    if (length2 > 0.0f && length2 > weights[i] * weights[i]) partial = glm::normalize(partial) * weights[i];
    move += partial;
  }
  return move;
}

void FlockBehavior::Read(engine::FieldReader& fields) {
  std::string type;
  fields.Field("type", type);  // read by Load; named here so it is a known member
  // The asset "Data/Flock/Alignment.json" gets the name "Alignment".
  name = std::filesystem::path(path()).stem().string();
}

void SteeredCohesionBehavior::Read(engine::FieldReader& fields) {
  FlockBehavior::Read(fields);
  fields.Field("agentSmoothTime", agentSmoothTime);
}

void CompositeBehavior::Read(engine::FieldReader& fields) {
  FlockBehavior::Read(fields);
  std::vector<std::string> paths;
  fields.Field("behaviors", paths);
  fields.Field("weights", weights);
  // Cleared first so that reading again replaces the parts and does not append to them.
  behaviors.clear();
  for (const std::string& p : paths) behaviors.push_back(FlockBehavior::Load(p));
}

// The type has to be known before loading, because each line creates a different concrete class. A
// new behaviour needs its own line here.
std::shared_ptr<const FlockBehavior> FlockBehavior::Load(const std::string& path) {
  const std::string type = engine::ReadAssetType(path);
  if (type == "AlignmentBehaviour") return engine::DataAsset::Load<AlignmentBehaviour>(path);
  if (type == "CohesionBehaviour") return engine::DataAsset::Load<CohesionBehaviour>(path);
  if (type == "AvoidanceBehaviour") return engine::DataAsset::Load<AvoidanceBehaviour>(path);
  if (type == "SteeredCohesionBehavior") return engine::DataAsset::Load<SteeredCohesionBehavior>(path);
  if (type == "CompositeBehavior") return engine::DataAsset::Load<CompositeBehavior>(path);
  // No return follows, so FailAssetType must not come back to this function.
  engine::FailAssetType(path, "flock behaviour", type);
}

}  // namespace game
