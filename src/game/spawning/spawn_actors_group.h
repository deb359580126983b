#pragma once
// SpawnActorsGroup: starts a wave of area spawn actors and raises AllSpawnActorsReleased when all
// of them have finished. Invoke starts the first two at once; from then on, each report of a
// finished actor after the first starts the next one (so with three actors, the third starts when
// two have finished). Its actors are the ISpawnActorNode of each object of spawnActorsObjects.
#include <vector>

#include "game/spawning/node_plugs.h"
#include "game/spawning/spawn_chain_nodes.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace game {

class SpawnActorsGroup : public engine::Component, public ISpawnActorGroup, public INode<ISpawnActorNode*> {
 public:
  engine::Event<> AllSpawnActorsReleased;
  engine::Event<ISpawnActorNode*> ActorReleased;  // kept for listeners; not raised
  std::vector<engine::GameObject*> spawnActorsObjects;
  int i = 0;  // finished actors

  void OnCreate() override;

  const std::vector<engine::Handle<ISpawnActorNode>>& SpawnActors() const override { return spawnActors; }
  void Invoke() override;
  void Complited() override;
  void Enable(bool) override {}
  bool IsEnable() const override { return false; }
  void Compute(ISpawnActorNode*) override { Complited(); }

 private:
  void Start(size_t index);

  std::vector<engine::Handle<ISpawnActorNode>> spawnActors;
  size_t _started = 0;
};

}  // namespace game
