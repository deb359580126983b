#pragma once
// ActorNavigation: path finding through a navigation agent (IActorNavigation). Without an agent
// (the game's levels have no navigation mesh) it finds no path and goes nowhere.
#include "game/actors/i_actor_navigation.h"
#include "platform/core/component.h"

namespace game {

class ActorNavigation : public engine::Component, public IActorNavigation {
 public:
  bool autoNavigation = false;

  IPlayerControl* playerControl() const override { return _playerControl; }
  void SetPlayerControl(IPlayerControl* playerControl) override { _playerControl = playerControl; }
  INavigationAgent* navMeshAgent() const override { return _navMeshAgent; }
  void SetAgent(INavigationAgent* agent) override { _navMeshAgent = agent; }
  bool CalculatePath(glm::vec3 target, std::vector<glm::vec3>& path) override {
    return _navMeshAgent && _navMeshAgent->CalculatePath(target, path);
  }
  void SetAutoNavigation(bool value) override { autoNavigation = value; }
  void NavigateTo(glm::vec3 target) override {
    if (_navMeshAgent) _navMeshAgent->SetDestination(target);
  }
  // The character started dying: its agent stops at once.
  void StartDying(IPlayerControl*) {
    if (_navMeshAgent) _navMeshAgent->Halt();
  }

 private:
  INavigationAgent* _navMeshAgent = nullptr;
  IPlayerControl* _playerControl = nullptr;
};

}  // namespace game
