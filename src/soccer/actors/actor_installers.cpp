#include "soccer/actors/actor_installers.h"

#include "platform/di/container.h"
#include "soccer/actors/actor.h"
#include "soccer/actors/actor_state_registry.h"

namespace game {

void PlayerActorMonoInstaller::InstallBindings(engine::di::Container& container) {
  container.BindNewComponentOn<Actor, IActor>(*container.contextObject());
  BindActions(container);
}

void NPCActorMonoInstaller::InstallBindings(engine::di::Container& container) {
  container.BindNewComponentOn<NNPCActor, IActor>(*container.contextObject());
  BindActions(container);
}

}  // namespace game
