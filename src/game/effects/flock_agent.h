#pragma once
// FlockAgent: one member of a Flock. The flock steers it; the agent turns its up axis to the
// velocity and moves along it in its flock's vertical x-y plane.
#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace engine {
class Collider;
}

namespace game {

class FlockAgent : public engine::Component {
 public:
  engine::Collider* agentCollider = nullptr;
  engine::GameObject* mesh = nullptr;  // carries the visible renderer, tinted by crowding

  engine::Collider* AgentCollider() const { return agentCollider; }

  void OnFirstFrame() override;
  void Move(glm::vec2 velocity, float deltaTime);
};

}  // namespace game
