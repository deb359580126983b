/*
 * Checks the group on the first frame, so a wrong scene reference fails at once, then invokes it
 * from a routine after the delay.
 */
#include "game/spawning/spawn_group_starter.h"

#include <stdexcept>

#include "game/spawning/spawn_chain_nodes.h"
#include "platform/core/game_object.h"

namespace game {

void SpawnGroupStarter::OnFirstFrame() {
  if (!group || !group->GetComponent<ISpawnActorGroup>())
    throw std::logic_error("SpawnGroupStarter on '" + gameObject().name + "' has no spawn group to start");
  StartRoutine(StartLater());
}

engine::Routine SpawnGroupStarter::StartLater() {
  // The group may be destroyed during the wait, so a handle is kept across it and looked up again
  // afterwards; if the group is gone, nothing is invoked.
  engine::Handle<engine::GameObject> target(group);
  co_await engine::WaitSeconds{delay};
  if (engine::GameObject* o = target.get())
    if (auto* g = o->GetComponent<ISpawnActorGroup>()) g->Invoke();
}

}  // namespace game
