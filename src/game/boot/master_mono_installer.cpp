#include "game/boot/master_mono_installer.h"

#include <stdexcept>

#include "game/flow/flow_control.h"
#include "game/flow/progress_controller.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/platform_specific_io.h"
#include "game/ui/ad_controller.h"
#include "game/ui/analytics_control.h"
#include "game/ui/save_failed_notice.h"
#include "platform/core/log.h"

namespace game {

void MasterMonoInstaller::InstallBindings(engine::di::Container& container) {
  container.BindNewComponentOnNewObject<FlowControl>("FlowControl");
  auto* gameData =
      container.BindNewComponentOnNewObject<GameDataControl, IGameDataControl>("GameDataControl");
  auto* dataManager = container.BindNewComponentOnNewObject<DataManager>("DataManager");
  // The record lives in the data manager's progress storage, which exists only now.
  gameData->Construct(*dataManager);
  // Every reader of the record expects one: without it the game cannot start. (The data manager has
  // logged what went wrong, and nothing saved was changed.)
  if (!gameData->HasPlayerPrefsData())
    throw std::runtime_error(dataManager->startupError.empty()
                                 ? "No PlayerPrefsData record could be loaded from the folder " +
                                       PlatformSpecificIO::PersistentDataPath() + "Data/PlayerPrefsData"
                                 : dataManager->startupError);
  container.BindNewComponentOnNewObject<ProgressController>("ProgressController");
  container.BindNewComponentOnNewObject<AdController>("AdController");
  container.BindNewComponentOnNewObject<AnalyticsControl, AnalyticsControl, IAnalytics>("AnalyticsControl");
  SaveFailedNotice& notice = SaveFailedNotice::Create();
  if (!gameData->startNotice().empty()) notice.ShowMessage(gameData->startNotice());
  engine::Debug::Log(
      "Application services: FlowControl, GameDataControl, DataManager, ProgressController, AdController, "
      "AnalyticsControl");
}

}  // namespace game
