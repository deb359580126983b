#pragma once
// GameDataControl: the game's access point to the saved record. It keeps the progress storage's
// record "Data/PlayerPrefsData/PlayerPrefsData.json" (the file named after the type); other files of
// the folder (a stray "Backup.json") are reported and not used. When that record could not be loaded
// nor made (an unreadable, unwritable folder) the game runs on a default record held here; it saves
// where the record belongs unless the file there could not be read (it is not overwritten then).
// Every screen reads and changes that one shared instance.
#include <memory>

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

 private:
  PlayerPrefsData* _playerPrefsData = nullptr;
  std::unique_ptr<PlayerPrefsData> _fallback;
};

}  // namespace game
