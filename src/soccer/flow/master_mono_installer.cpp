/*
 * Creates the application's services, each as a component on a new object named after it, and
 * binds them in the container. GameDataControl and DataManager are linked by hand: both are
 * created first, then the first is given the second through Construct.
 */
#include "soccer/flow/master_mono_installer.h"

#include "platform/core/log.h"
#include "soccer/flow/flow_control.h"
#include "soccer/flow/progress_controller.h"
#include "soccer/persistence/data_manager.h"
#include "soccer/persistence/game_data_control.h"
#include "soccer/ui/ad_controller.h"
#include "soccer/ui/analytics_control.h"

namespace game {

void MasterMonoInstaller::InstallBindings(engine::di::Container& container) {
  container.BindNewComponentOnNewObject<FlowControl>("FlowControl");
  // The pointer is kept because Construct can only run after the data manager below has been
  // created.
  auto* gameData =
      container.BindNewComponentOnNewObject<GameDataControl, IGameDataControl>("GameDataControl");
  auto* dataManager = container.BindNewComponentOnNewObject<DataManager>("DataManager");
  // The record lives in the data manager's progress storage, which exists only now.
  gameData->Construct(*dataManager);
  container.BindNewComponentOnNewObject<ProgressController>("ProgressController");
  container.BindNewComponentOnNewObject<AdController>("AdController");
  container.BindNewComponentOnNewObject<AnalyticsControl>("AnalyticsControl");
  // Logged last, so the line appears only after the bindings above have returned.
  engine::Debug::Log(
      "Application services: FlowControl, GameDataControl, DataManager, ProgressController, AdController, "
      "AnalyticsControl");
}

}  // namespace game
