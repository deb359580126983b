#pragma once
// IActorNavigation: path finding through a navigation agent. The game's levels have no navigation
// mesh and no state navigates, so an actor's navigation normally has no agent; the contract is
// kept for levels that give one.
#include <vector>

#include <glm/vec3.hpp>

namespace game {

class IPlayerControl;

// What a navigation agent offers the actor.
class INavigationAgent {
 public:
  virtual ~INavigationAgent() = default;
  virtual bool CalculatePath(glm::vec3 target, std::vector<glm::vec3>& path) = 0;
  virtual void SetDestination(glm::vec3 target) = 0;
  // Stops the agent at once (velocity, acceleration and speed zero).
  virtual void Halt() = 0;
};

class IActorNavigation {
 public:
  virtual ~IActorNavigation() = default;

  virtual IPlayerControl* playerControl() const = 0;
  virtual void SetPlayerControl(IPlayerControl* playerControl) = 0;
  virtual INavigationAgent* navMeshAgent() const = 0;
  virtual void SetAgent(INavigationAgent* agent) = 0;
  // False without an agent.
  virtual bool CalculatePath(glm::vec3 target, std::vector<glm::vec3>& path) = 0;
  virtual void SetAutoNavigation(bool autoNavigation) = 0;
  virtual void NavigateTo(glm::vec3 target) = 0;
};

}  // namespace game
