/*
 * Spawns the agents at the first frame and then steers them one after another. Step records the
 * positions, builds the grid, and for each agent gathers neighbours, tints, asks the behaviour for
 * a move, limits it and applies it. The position and neighbour buffers are members reused between
 * frames, so GatherContext relies on Step having filled them first.
 */
#include "game/effects/flock.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/effects/flock_agent.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

// A uniformly random point in the unit disc.
glm::vec2 RandomInsideUnitCircle() {
  float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
  // The square root evens out the density: a quarter of the points fall within half the radius,
  // which holds a quarter of the area.
  float r = std::sqrt(engine::Random::value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace

glm::vec4 CrowdingTint(size_t neighbours) {
  // Three neighbours give 0.5, a tint of (1, 0.5, 0.5); the cap keeps larger crowds at pure red.
  float t = std::min(float(neighbours) / 6.0f, 1.0f);
  return glm::mix(glm::vec4(1, 1, 1, 1), glm::vec4(1, 0, 0, 1), t);
}

// Must run again after a change to the editor values. The defaults give 25, 2.25 and 0.5625, the
// last being 0.75 squared.
void Flock::UpdateSquares() {
  squareMaxSpeed = maxSpeed * maxSpeed;
  squareNeighborRadius = neighborRadius * neighborRadius;
  squareAvoidanceRadius = squareNeighborRadius * avoidanceRadiusMultiplayer * avoidanceRadiusMultiplayer;
}

void Flock::OnFirstFrame() {
  UpdateSquares();
  if (!agentPrefab) {
    engine::Debug::LogError("Flock '" + gameObject().name + "' has no agent template");
    return;
  }
  // A negative count would turn into a huge size_t, so it is raised to zero first.
  agents.reserve(size_t(std::max(startingCount, 0)));
  for (int i = 0; i < startingCount; ++i) {
    // The default 250 agents spread over a radius of 250 * 0.08 = 20.
    glm::vec2 p = RandomInsideUnitCircle() * float(startingCount) * AgentDensity;
    glm::quat rotation =
        glm::angleAxis(glm::radians(engine::Random::Range(0.0f, 360.0f)), glm::vec3(0, 1, 0));
    engine::GameObject* copy = engine::GameObject::Instantiate(*agentPrefab, &transform());
    copy->transform().SetPositionAndRotation(glm::vec3(p.x, 0.0f, p.y), rotation);
    copy->name = "Agent" + std::to_string(i);
    FlockAgent* agent = copy->GetComponent<FlockAgent>();
    if (!agent) agent = copy->AddComponent<FlockAgent>();
    agents.push_back(agent);
  }
}

void Flock::OnUpdate() {
  Step(engine::Time::deltaTime());
}

// Leaves the result in _context, which the next call overwrites.
void Flock::GatherContext(size_t agent) {
  _grid.Query(_positions[agent], neighborRadius, int(agent), _positions, _neighbours);
  _context.clear();
  for (int i : _neighbours)
    _context.push_back({_positions[size_t(i)], agents[size_t(i)]->transform().forward()});
}

void Flock::Step(float deltaTime) {
  if (!behavior) return;
  _positions.resize(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) _positions[i] = agents[i]->transform().position();
  // Agents move during the loop while the grid keeps their starting places. At speed 5 and a 0.02
  // s frame, the radius 1.5 is widened to 1.6.
  const float slack = maxSpeed * deltaTime;
  _grid.Build(_positions, neighborRadius + slack);

  for (size_t i = 0; i < agents.size(); ++i) {
    FlockAgent& agent = *agents[i];
    GatherContext(i);
    if (agent.mesh)
      if (auto* renderer = agent.mesh->GetComponent<engine::MeshRenderer>())
        renderer->material().SetColor(CrowdingTint(_context.size()));

    glm::vec3 move = behavior->CalculateMove(agent, _context, *this) * driveFactor;
    // Keeps the speed within the bound that the grid's slack assumes.
    if (glm::dot(move, move) > squareMaxSpeed) move = glm::normalize(move) * maxSpeed;
    agent.Move(glm::vec2(move.x, move.y), deltaTime);
    // Later agents in this frame see the new position.
    _positions[i] = agent.transform().position();
  }
}

}  // namespace game
