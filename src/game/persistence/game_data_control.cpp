/*
 * Picks the one progress record the game plays on and works out what to do when storage yields
 * none. Records loaded by the storage are matched by path; a match is used in place and stays
 * owned by the storage. Failing that, a record held here takes over, and whatever occupies the
 * expected path is moved aside before the new one is written. Construct must run before
 * GetPlayerPrefsData, which throws while no record is set.
 */
#include "game/persistence/game_data_control.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/log.h"

#include "game/persistence/data_manager.h"
#include "game/persistence/platform_specific_io.h"

namespace game {

namespace fs = std::filesystem;

// A repeated call destroys the earlier fallback, so references obtained from it must not be kept
// across calls.
void GameDataControl::Construct(DataManager& dataManager) {
  _playerPrefsData = nullptr;
  _fallback.reset();
  _startNotice.clear();
  // The shipped data could not be loaded: the start-up stops (see MasterMonoInstaller).
  if (!dataManager.progressStorage || !dataManager.startupError.empty()) return;
  DataStorage& storage = *dataManager.progressStorage;
  // concat adds the suffix without a separator, where another "/" would make ".json" a path
  // element: the result ends in Data/PlayerPrefsData/PlayerPrefsData.json.
  const fs::path expected = fs::path(PlatformSpecificIO::PersistentDataPath()) / "Data" /
                            PlayerPrefsData::kTypeName / fs::path(PlayerPrefsData::kTypeName).concat(".json");
  const PlayerPrefsData* firstOfList = nullptr;  // a list of records in the record's place
  if (auto records = storage.QueryData<PlayerPrefsData>()) {
    for (PlayerPrefsData* record : *records) {
      // Compares text only, without touching the disk: "a//b" and "a/./b" both equal "a/b", but
      // links are not resolved.
      const bool atItsPlace =
          fs::path(record->serializedPath).lexically_normal() == expected.lexically_normal();
      // List records are never used directly, since their Save() refuses; the first is remembered
      // as the source of the fallback's values.
      if (atItsPlace && record->fileHoldsOtherRecords && !firstOfList) firstOfList = record;
      if (!_playerPrefsData && atItsPlace && !record->fileHoldsOtherRecords)
        _playerPrefsData = record;
      else
        engine::Debug::Log("Warning: the data file " + record->serializedPath +
                           " is not used: the progress record is " + expected.string());
    }
  }
  if (_playerPrefsData) return;
  // The first record of a list keeps the player's progress; otherwise a new record.
  _fallback = std::make_unique<PlayerPrefsData>(firstOfList ? *firstOfList : PlayerPrefsData::Defaults());
  // A copied list record brings its own file details along, so they are all set afresh; with
  // fileHoldsOtherRecords still true, every save would throw.
  _fallback->serializedName = PlayerPrefsData::kTypeName;
  _fallback->serializedPath = expected.string();
  _fallback->storageRoot = storage.root().path();
  _fallback->fileHoldsOtherRecords = false;
  _fallback->savingUnavailable = storage.savingUnavailable();
  _playerPrefsData = _fallback.get();

  // symlink_status looks at the link itself, so a dangling link still counts as present. It is
  // taken before the move, because afterwards the path no longer shows what stood there.
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(expected, ec);
  if (!fs::exists(status)) {
    engine::Debug::LogError("No progress record could be loaded or made at " + expected.string() +
                            ": the game runs with a new record");
    return;
  }
  const std::string what = fs::is_symlink(status)         ? "a link"
                           : fs::is_directory(status)     ? "a folder"
                           : fs::is_fifo(status)          ? "a pipe"
                           : !fs::is_regular_file(status) ? "a special file"
                           : firstOfList                  ? "a list of records"
                                                          : "a file that cannot be read";
  // An empty result means that nothing was moved. The reason set then makes each later Save()
  // throw before it can write over what is still there.
  const std::string aside = storage.KeepUnusableAside(expected.string());
  if (aside.empty()) {
    _fallback->savingUnavailable = "the saved record " + expected.string() + " could not be read";
    engine::Debug::LogError(
        "The saved record " + expected.string() + " is " + what +
        " that cannot be used nor moved aside: the game runs with a record it does not save");
  } else {
    engine::Debug::LogError("The saved record " + expected.string() + " is " + what +
                            " that cannot be used: it was kept aside as " + aside +
                            (firstOfList ? ", and its first record is saved in its place"
                                         : ", and a new record is saved in its place"));
    // A failed first write must not stop the start-up: the record stays in memory and a later save
    // can try again.
    try {
      _fallback->Save();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("The new record was not written: ") + e.what());
    }
  }
  if (!fs::is_regular_file(status))
    _startNotice = "Saved progress was unreadable (" + what + "); it was moved aside";
}

PlayerPrefsData& GameDataControl::GetPlayerPrefsData() {
  if (!_playerPrefsData)
    throw std::out_of_range(
        "GameDataControl: no PlayerPrefsData record was loaded from the progress storage");
  return *_playerPrefsData;
}

}  // namespace game
