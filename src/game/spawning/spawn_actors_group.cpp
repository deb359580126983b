/*
 * Runs a list of area spawn actors with a sliding start: Start plugs the group into an actor and
 * invokes it, and the actor's report comes back through Compute to Complited, which starts the
 * next one or raises the final event.
 */
#include "game/spawning/spawn_actors_group.h"

#include <stdexcept>

#include "platform/core/game_object.h"

namespace game {

void SpawnActorsGroup::OnCreate() {
  spawnActors.clear();
  for (engine::GameObject* o : spawnActorsObjects) {
    ISpawnActorNode* actor = o ? o->GetComponent<ISpawnActorNode>() : nullptr;
    if (!actor)
      throw std::logic_error(
          "SpawnActorsGroup on '" + gameObject().name + "': " +
          (o ? "'" + o->name + "' carries no area spawn actor" : "an empty entry in spawnActorsObjects"));
    spawnActors.emplace_back(actor);
  }
}

void SpawnActorsGroup::Start(size_t index) {
  // Advanced before the actor is invoked, so a report made during Invoke starts the following
  // index and not this one again.
  _started = index + 1;
  ISpawnActorNode* actor = spawnActors[index].get();
  if (!actor) return;
  if (auto* plug = dynamic_cast<INodePlug<ISpawnActorNode*>*>(actor)) plug->PlugNode(*this);
  actor->Invoke();
}

void SpawnActorsGroup::Invoke() {
  for (size_t k = 0; k < 2 && k < spawnActors.size(); ++k) Start(k);
}

void SpawnActorsGroup::Complited() {
  ++i;
  // With four actors, the second report starts index 2, the third starts index 3, and the fourth
  // raises the event.
  if (i >= 2 && _started < spawnActors.size()) Start(_started);
  if (i == int(spawnActors.size())) AllSpawnActorsReleased.Invoke();
}

}  // namespace game
