#pragma once
// BaseSpawnDirector: a director of the trigger-driven chain. Its spawn service (the actor plugged in
// with PlugCallbackNode) creates what it asks for; the node plugged in with PlugNode is told when
// the director has finished (Complited). Invoke does nothing here; directors arm or spawn in it.
#include "game/spawning/node_plugs.h"
#include "game/spawning/spawn_chain_nodes.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class BaseSpawnDirector : public engine::Component,
                          public ISpawnDirectorNode,
                          public INodeCallbackPlug<SpawnTemplate, engine::GameObject*>,
                          public INodePlug<ISpawnDirectorNode*> {
 public:
  void Invoke() override {}
  void Complited() override;

  void PlugCallbackNode(ICallbackNode<SpawnTemplate, engine::GameObject*>& node) override;
  void UnPlugCallbackNode(ICallbackNode<SpawnTemplate, engine::GameObject*>& node) override;
  // Creates the template through the spawn service: the created object, or null when the service
  // found no place. Throws std::logic_error naming the object when no service is plugged in.
  engine::GameObject* Compute(SpawnTemplate templ) override;

  void PlugNode(INode<ISpawnDirectorNode*>& node) override;
  void UnPlugNode(INode<ISpawnDirectorNode*>& node) override;
  void Compute(ISpawnDirectorNode* director) override;  // tells the completion node

 protected:
  engine::Handle<ICallbackNode<SpawnTemplate, engine::GameObject*>> spawCallbackNode;
  engine::Handle<INode<ISpawnDirectorNode*>> onCompleteSpawnNode;
};

}  // namespace game
