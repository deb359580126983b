#pragma once
// DataManager: builds the two data storages at start-up and loads them.
//   gameDataStorage  the read-only tree shipped with the game (its index is shipped ready-made)
//   progressStorage  the player's tree in the user data folder (index rebuilt at every start)
// ProjectProgressStorageResolver does the loading: it makes sure the progress folders and the default
// progress record exist between a first and a final load of the progress storage.
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/data_folder_lock.h"
#include "game/persistence/data_storage.h"
#include "platform/core/component.h"

namespace game {

class ProjectProgressStorageResolver {
 public:
  ProjectProgressStorageResolver(DataStorage& progressStorage, DataStorage& gameDataStorage);

  std::vector<std::string> mainStorageDirectories;
  const std::string relativeStoragePath = "/GameData/Data";

 private:
  void ResolveMissingStorage();

  DataStorage* _progressStorage;
  DataStorage* _gameDataStorage;
};

// Saving problems do not stop the game: a data folder that cannot be written (read-only, full) or
// that another running copy of the game holds still loads, and the game runs with the progress as
// loaded; what stands in the way of saving is reported at start-up and kept in savingProblem.
class DataManager : public engine::Component {
 public:
  // Builds the storages; a failure is kept in startupError (and propagates).
  void OnCreate() override;
  // Builds and loads both storages (also usable without the component's hook, by tests).
  void Build();

  // What stopped the storages from loading (the shipped data's index missing or broken), or empty.
  std::string startupError;
  // Why saving is, or may be, unavailable this run, or empty.
  std::string savingProblem;

  std::unique_ptr<DataIO> dataIO;
  std::unique_ptr<DataSerializer> dataSerializer;
  std::unique_ptr<DataIO> dataIOProgress;
  std::unique_ptr<DataSerializer> dataSerializerProgress;
  std::unique_ptr<DataStorage> gameDataStorage;
  std::unique_ptr<DataStorage> progressStorage;

 private:
  std::shared_ptr<DataFolderLock> _lock;
  std::unique_ptr<ProjectProgressStorageResolver> _projectProgressStorageResolver;
};

}  // namespace game
