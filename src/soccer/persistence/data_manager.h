#pragma once
// DataManager: builds the two data storages at start-up and loads them.
//   gameDataStorage  the read-only tree shipped with the game (its index is shipped ready-made)
//   progressStorage  the player's tree in the user data folder (index rebuilt at every start)
// ProjectProgressStorageResolver does the loading: it makes sure the progress folders and the default
// progress record exist between a first and a final load of the progress storage.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "soccer/persistence/data_storage.h"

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

class DataManager : public engine::Component {
 public:
  // Builds the storages; a failure is kept in startupError (and propagates).
  void OnCreate() override;
  // Builds and loads both storages (also usable without the component's hook, by tests).
  void Build();

  // What stopped the storages from loading (a missing or broken index, an unwritable data folder),
  // or empty.
  std::string startupError;

  std::unique_ptr<DataIO> dataIO;
  std::unique_ptr<DataSerializer> dataSerializer;
  std::unique_ptr<DataIO> dataIOProgress;
  std::unique_ptr<DataSerializer> dataSerializerProgress;
  std::unique_ptr<DataStorage> gameDataStorage;
  std::unique_ptr<DataStorage> progressStorage;

 private:
  std::unique_ptr<ProjectProgressStorageResolver> _projectProgressStorageResolver;
};

}  // namespace game
