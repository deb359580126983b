#pragma once
// MasterMonoInstaller: the application scope. Six services, each a component on a new object of
// its own in the persistent scene (so it survives every scene change), created once, in this order:
// FlowControl, GameDataControl (as IGameDataControl), DataManager, ProgressController, AdController,
// AnalyticsControl. Throws std::runtime_error (naming the file and the problem) when the saved record
// cannot be loaded, which stops the start-up.
#include "platform/di/installer.h"

namespace game {

class MasterMonoInstaller : public engine::di::MonoInstaller {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace game
