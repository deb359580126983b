/*
 * Relays between one spawn service and one completion listener, both held by handle. A template
 * goes out through Compute and the created object returns in the same call; Complited passes the
 * director itself to the listener, or does nothing without one.
 */
#include "game/spawning/base_spawn_director.h"

#include <stdexcept>

#include "platform/core/game_object.h"

namespace game {

void BaseSpawnDirector::Complited() {
  Compute(static_cast<ISpawnDirectorNode*>(this));
}

void BaseSpawnDirector::Compute(ISpawnDirectorNode* director) {
  if (INode<ISpawnDirectorNode*>* node = onCompleteSpawnNode.get()) node->Compute(director);
}

void BaseSpawnDirector::PlugCallbackNode(ICallbackNode<SpawnTemplate, engine::GameObject*>& node) {
  // There is one slot, so a later plug replaces the earlier service.
  spawCallbackNode = engine::Handle<ICallbackNode<SpawnTemplate, engine::GameObject*>>(&node);
}

void BaseSpawnDirector::UnPlugCallbackNode(ICallbackNode<SpawnTemplate, engine::GameObject*>& node) {
  // The comparison keeps a service that was already replaced from unplugging its successor.
  if (spawCallbackNode.get() == &node) spawCallbackNode.Reset();
}

engine::GameObject* BaseSpawnDirector::Compute(SpawnTemplate templ) {
  auto* service = spawCallbackNode.get();
  if (!service)
    throw std::logic_error("Spawn director on '" + gameObject().name +
                           "' has no spawn service: its area spawn actor has not invoked it");
  return service->Compute(std::move(templ));
}

void BaseSpawnDirector::PlugNode(INode<ISpawnDirectorNode*>& node) {
  onCompleteSpawnNode = engine::Handle<INode<ISpawnDirectorNode*>>(&node);
}

void BaseSpawnDirector::UnPlugNode(INode<ISpawnDirectorNode*>& node) {
  if (onCompleteSpawnNode.get() == &node) onCompleteSpawnNode.Reset();
}

}  // namespace game
