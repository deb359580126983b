#include "game/persistence/game_data_control.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/log.h"

#include "game/persistence/data_manager.h"
#include "game/persistence/platform_specific_io.h"

namespace game {

namespace fs = std::filesystem;

void GameDataControl::Construct(DataManager& dataManager) {
  _playerPrefsData = nullptr;
  _fallback.reset();
  // The shipped data could not be loaded: the start-up stops (see MasterMonoInstaller).
  if (!dataManager.progressStorage || !dataManager.startupError.empty()) return;
  const DataStorage& storage = *dataManager.progressStorage;
  const fs::path expected = fs::path(PlatformSpecificIO::PersistentDataPath()) / "Data" /
                            PlayerPrefsData::kTypeName / (std::string(PlayerPrefsData::kTypeName) + ".json");
  if (auto records = storage.QueryData<PlayerPrefsData>()) {
    for (PlayerPrefsData* record : *records) {
      const bool theRecord =
          !_playerPrefsData && !record->fileHoldsOtherRecords &&
          fs::path(record->serializedPath).lexically_normal() == expected.lexically_normal();
      if (theRecord)
        _playerPrefsData = record;
      else
        engine::Debug::Log("Warning: the data file " + record->serializedPath +
                           " is not used: the progress record is " + expected.string());
    }
  }
  if (_playerPrefsData) return;
  _fallback = std::make_unique<PlayerPrefsData>(PlayerPrefsData::Defaults());
  _fallback->serializedName = PlayerPrefsData::kTypeName;
  _fallback->serializedPath = expected.string();
  _fallback->storageRoot = storage.root().path();
  std::error_code ec;
  _fallback->savingUnavailable = fs::exists(fs::symlink_status(expected, ec))
                                     ? "the saved record " + expected.string() + " could not be read"
                                     : storage.savingUnavailable();
  engine::Debug::LogError("No progress record could be loaded or made at " + expected.string() +
                          ": the game runs with a new record");
  _playerPrefsData = _fallback.get();
}

PlayerPrefsData& GameDataControl::GetPlayerPrefsData() {
  if (!_playerPrefsData)
    throw std::out_of_range(
        "GameDataControl: no PlayerPrefsData record was loaded from the progress storage");
  return *_playerPrefsData;
}

}  // namespace game
