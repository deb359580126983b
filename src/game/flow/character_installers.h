#pragma once
// The installers of the character scope (one per character body), run by the combat scene's pooled
// factories on each new item's sub-container: a "Controls" object, the PlayerControl and its
// CollisionControl on the root object, and under "Controls" the attributes, animation, view,
// anchor and ragdoll controls, one each, created eagerly.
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
