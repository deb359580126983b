#pragma once
// The installers of the actor scope (one per actor), run by the combat scene's pooled actor
// factories on each new actor's sub-container: the actor under all its interfaces, its five
// components, and BindActions (a factory for every registered state class).
namespace engine::di {
class Container;
}

namespace game {

struct PlayerActorMonoInstaller {
  static void InstallBindings(engine::di::Container& container);
};
struct NPCActorMonoInstaller {
  static void InstallBindings(engine::di::Container& container);
};

}  // namespace game
