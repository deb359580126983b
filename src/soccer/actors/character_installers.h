#pragma once
// The installers of the character scope (one per character body), run by the combat scene's pooled
// factories on each new item's sub-container. The bodies' controls join these as they are written.
namespace engine::di {
class Container;
}

namespace game {

struct PlayerMonoInstaller {
  static void InstallBindings(engine::di::Container& container);
};
struct NPCMonoInstaller {
  static void InstallBindings(engine::di::Container& container);
};

}  // namespace game
