#pragma once
// GameDataControl: the game's access point to the saved record. It keeps the progress storage's
// record "Data/PlayerPrefsData/PlayerPrefsData.json" (the file named after the type); other files of
// the folder (a stray "Backup.json") are reported and not used. When that record could not be loaded
// nor made (an unreadable, unwritable folder) the game runs on a default record held here. Whatever
// stands in the record's place and cannot be used (a list of records, a file too large, a folder, a
// pipe, a link) is renamed aside, as a broken record is, and the record is written there: saving
// goes on. Only when it cannot be moved aside is it left alone, and saving stays off.
// Every screen reads and changes that one shared instance.
#include <memory>
#include <string>

#include "game/persistence/player_prefs_data.h"
#include "platform/core/component.h"

namespace game {

class DataManager;

class IGameDataControl {
 public:
  virtual ~IGameDataControl() = default;
  // Throws std::out_of_range when no record was loaded.
  virtual PlayerPrefsData& GetPlayerPrefsData() = 0;
};

class GameDataControl : public engine::Component, public IGameDataControl {
 public:
  // Queries the data manager's progress storage. Called by the application installer as soon as
  // the data manager exists (the data manager is created after this component).
  void Construct(DataManager& dataManager);
  PlayerPrefsData& GetPlayerPrefsData() override;
  bool HasPlayerPrefsData() const { return _playerPrefsData != nullptr; }
  // What the player should be told at start about the record (empty: nothing), e.g. that a folder
  // stood in its place.
  const std::string& startNotice() const { return _startNotice; }

 private:
  PlayerPrefsData* _playerPrefsData = nullptr;
  std::unique_ptr<PlayerPrefsData> _fallback;
  std::string _startNotice;
};

}  // namespace game
