#pragma once
// CombatMonoInstaller: the combat scene's scope, run when the combat scene starts (it sits on the
// scene's SceneContext object). It looks up the nine scene services among the scene's objects and
// prepares the four pooled factories of characters and actors.
#include "platform/di/installer.h"

namespace game {

class CombatMonoInstaller : public engine::di::MonoInstaller {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace game
