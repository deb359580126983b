#pragma once
// FlockBehavior: a steering rule of the decorative flock. Given an agent and the placements of its
// neighbours, it returns the direction the agent wants to move in. Behaviours are shared settings:
// one asset file may steer every agent of a flock, and a CompositeBehavior mixes several with
// weights.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/data_asset.h"

namespace game {

class Flock;
class FlockAgent;

// Where a neighbour is and which way it faces.
struct AgentPlacement {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

using FlockContext = std::span<const AgentPlacement>;

// A behaviour asset is a JSON file whose "type" names the behaviour, with its own members beside:
//   {"type": "CompositeBehavior", "behaviors": ["Data/Flock/Alignment.json", ...], "weights": [1, 4]}
class FlockBehavior : public engine::DataAsset {
 public:
  std::string name;
  virtual glm::vec3 CalculateMove(const FlockAgent& agent, FlockContext context,
                                  const Flock& flock) const = 0;
  void Read(engine::FieldReader& fields) override;

  // The shared behaviour of the asset file at path (relative to the assets folder).
  static std::shared_ptr<const FlockBehavior> Load(const std::string& path);
};

// Heads the way the neighbours head; an agent alone keeps its own up axis.
class AlignmentBehaviour : public FlockBehavior {
 public:
  glm::vec3 CalculateMove(const FlockAgent& agent, FlockContext context, const Flock& flock) const override;
};

// Moves towards the middle of the neighbours.
class CohesionBehaviour : public FlockBehavior {
 public:
  glm::vec3 CalculateMove(const FlockAgent& agent, FlockContext context, const Flock& flock) const override;
};

// Moves away from neighbours closer than the flock's avoidance radius.
class AvoidanceBehaviour : public FlockBehavior {
 public:
  glm::vec3 CalculateMove(const FlockAgent& agent, FlockContext context, const Flock& flock) const override;
};

// Cohesion reached smoothly from the agent's heading. The smoothing state lives in the asset and is
// shared by every agent that uses it.
class SteeredCohesionBehavior : public FlockBehavior {
 public:
  mutable glm::vec3 currentVelocity{0.0f};  // smoothing state, shared by the agents using the asset
  float agentSmoothTime = 0.5f;
  void Read(engine::FieldReader& fields) override;
  glm::vec3 CalculateMove(const FlockAgent& agent, FlockContext context, const Flock& flock) const override;
};

// The weighted sum of other behaviours; each part is capped at the length of its weight.
class CompositeBehavior : public FlockBehavior {
 public:
  std::vector<std::shared_ptr<const FlockBehavior>> behaviors;
  std::vector<float> weights;
  void Read(engine::FieldReader& fields) override;
  glm::vec3 CalculateMove(const FlockAgent& agent, FlockContext context, const Flock& flock) const override;
};

}  // namespace game
