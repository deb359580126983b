#pragma once
// Flock: a decorative swarm. At its first frame it copies the agent template startingCount times
// over a disc around itself; every frame it steers each agent by its behaviour and tints the agent
// from white to red as its neighbourhood fills up.
//
// Neighbours are the other agents within neighborRadius, found through a spatial grid rebuilt once
// a frame (agents move at most maxSpeed x frame time during a frame, which the grid's slack covers).
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/effects/flock_behavior.h"
#include "game/effects/neighbour_grid.h"
#include "platform/core/component.h"

namespace engine {
class Prefab;
}

namespace game {

class FlockAgent;

class Flock : public engine::Component {
 public:
  static constexpr float AgentDensity = 0.08f;

  std::shared_ptr<const engine::Prefab> agentPrefab;
  std::vector<FlockAgent*> agents;
  std::shared_ptr<const FlockBehavior> behavior;
  int startingCount = 250;
  float driveFactor = 10.0f;
  float maxSpeed = 5.0f;
  float neighborRadius = 1.5f;
  float avoidanceRadiusMultiplayer = 0.5f;

  float squareMaxSpeed = 0.0f;
  float squareNeighborRadius = 0.0f;
  float squareAvoidanceRadius = 0.0f;
  float SquareAvoidanceRadius() const { return squareAvoidanceRadius; }

  void OnFirstFrame() override;
  void OnUpdate() override;

  // One frame of steering with the given frame time (OnUpdate passes the game's).
  void Step(float deltaTime);
  // The derived squares from the editor values.
  void UpdateSquares();

 private:
  void GatherContext(size_t agent);

  NeighbourGrid _grid;
  std::vector<glm::vec3> _positions;
  std::vector<int> _neighbours;
  std::vector<AgentPlacement> _context;
};

// The tint of an agent with the given number of neighbours: white, reaching red at six.
glm::vec4 CrowdingTint(size_t neighbours);

}  // namespace game
