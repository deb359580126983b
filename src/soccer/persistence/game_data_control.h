#pragma once
// GameDataControl: the game's access point to the saved record. It keeps the first PlayerPrefsData
// record of the progress storage; every screen reads and changes that one shared instance.
#include "platform/core/component.h"
#include "soccer/persistence/player_prefs_data.h"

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
};

}  // namespace game
