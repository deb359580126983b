/*
 * Keeps a pointer to the first loaded PlayerPrefsData record. The progress storage owns the
 * record, so Construct has to run again after that storage is cleared and reloaded.
 */
#include "soccer/persistence/game_data_control.h"

#include <stdexcept>

#include "soccer/persistence/data_manager.h"

namespace game {

void GameDataControl::Construct(DataManager& dataManager) {
  // Reset first, so a call that finds no record leaves no older pointer.
  _playerPrefsData = nullptr;
  if (!dataManager.progressStorage) return;
  auto records = dataManager.progressStorage->QueryData<PlayerPrefsData>();
  if (records && !records->empty()) _playerPrefsData = records->front();
}

PlayerPrefsData& GameDataControl::GetPlayerPrefsData() {
  if (!_playerPrefsData)
    throw std::out_of_range(
        "GameDataControl: no PlayerPrefsData record was loaded from the progress storage");
  return *_playerPrefsData;
}

}  // namespace game
