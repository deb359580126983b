#pragma once
// AreaSpawnActor: the spawn actor of the trigger-driven chain. It runs the spawn directors on its
// own object one after another, in component order: Invoke plugs itself into director 0 as its
// spawn service and invokes it; each director that reports completion hands over to the next;
// after the last one the actor tells its observers (its spawn group).
//
// As a spawn service it places a template at a free place found by the locator on its object for a
// character-sized box (0.9 wide, 2 high, 0.9 deep half-size) against avoidingLayers, as a plain copy;
// null when disabled or no place is found. An actor invoked before its first frame collects its
// directors then; one without directors tells its observers at once.
#include <vector>

#include "game/spawning/node_plugs.h"
#include "game/spawning/spawn_chain_nodes.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class AreaSpawnActor : public engine::Component,
                       public ISpawnActorNode,
                       public INodePlug<ISpawnActorNode*>,
                       public ICallbackNode<SpawnTemplate, engine::GameObject*>,
                       public INode<ISpawnDirectorNode*> {
 public:
  static constexpr glm::vec3 kCharacterHalfExtension{0.9f, 2.0f, 0.9f};

  bool enable = true;
  uint32_t avoidingLayers = 0;

  void OnFirstFrame() override { StartUp(); }

  int CurrentSpawnDirector() const override { return currentSpawnDirector; }
  void Invoke() override;
  void Complited() override;
  void Enable(bool value) override { enable = value; }
  bool IsEnable() const override { return enable; }
  const std::vector<engine::Handle<ISpawnDirectorNode>>& SpawnDirectors() override;
  ISpawnLocator* SpawnLocator() override;
  uint32_t AvoidingLayers() const override { return avoidingLayers; }
  void SetAvoidingLayers(uint32_t mask) override { avoidingLayers = mask; }
  engine::GameObject* Spawn(const SpawnTemplate& templ, glm::vec3 halfExtension) override;
  engine::GameObject* Spawn(const SpawnTemplate& templ, glm::vec3 halfExtension, engine::Transform* parent,
                            bool poolFromRoot) override;

  // Observers, told when this actor has finished.
  void PlugNode(INode<ISpawnActorNode*>& node) override;
  void UnPlugNode(INode<ISpawnActorNode*>& node) override;
  void Compute(ISpawnActorNode* actor) override;  // tells every observer, in plug order
  // The spawn service of the running director.
  engine::GameObject* Compute(SpawnTemplate templ) override;
  // A director has finished: hand over to the next, or report.
  void Compute(ISpawnDirectorNode* director) override;

  int currentSpawnDirector = 0;

 private:
  void StartUp();
  ICallbackNode<SpawnTemplate, engine::GameObject*>& Service() { return *this; }

  bool _started = false;
  std::vector<engine::Handle<INode<ISpawnActorNode*>>> actorGroupObservers;
  std::vector<engine::Handle<ISpawnDirectorNode>> spawnDirectors;
  ISpawnLocator* spawnLocator = nullptr;
};

}  // namespace game
