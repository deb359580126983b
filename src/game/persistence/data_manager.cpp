/*
 * Sets up the shipped and the progress storage at start-up and loads both. Build makes the
 * storages, then takes the folder lock, then lets ProjectProgressStorageResolver load them; the
 * lock comes before the load because loading may create folders, write the index and repair
 * records. A failure in the shipped data ends the start, while trouble with writing the progress
 * only ends up in savingProblem.
 */
#include "game/persistence/data_manager.h"

#include <filesystem>
#include <stdexcept>

#include "game/persistence/atomic_write.h"
#include "game/persistence/data_resolver.h"
#include "game/persistence/platform_specific_io.h"
#include "platform/core/application.h"
#include "platform/core/format.h"
#include "platform/core/log.h"

namespace game {

namespace fs = std::filesystem;

ProjectProgressStorageResolver::ProjectProgressStorageResolver(DataStorage& progressStorage,
                                                               DataStorage& gameDataStorage)
    : _progressStorage(&progressStorage), _gameDataStorage(&gameDataStorage) {
  try {
    _gameDataStorage->InitStorage(true);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("The shipped game data could not be loaded: ") + e.what());
  }
  _progressStorage->saveProblem.clear();
  // The result is 1 when the progress folders are not there yet and 0 after a load. This first
  // pass also moves broken files out of the way, so that the step below finds them missing and
  // writes defaults.
  int status = _progressStorage->InitStorage(true);
  // Without the right to save, no folder and no default record is made.
  if (_progressStorage->savingUnavailable().empty()) {
    try {
      ResolveMissingStorage();
    } catch (const std::exception& e) {
      _progressStorage->saveProblem = e.what();
    }
  }
  // The first load ran before the defaults were ensured: start again from a clean slate.
  if (status == 0) _progressStorage->Clear();
  _progressStorage->InitStorage(true);
}

void ProjectProgressStorageResolver::ResolveMissingStorage() {
  // Parents come before children, since create_directory makes just one level at a time.
  mainStorageDirectories = {"/GameData", "/GameData/Data"};
  const char* recordTypes[] = {PlayerPrefsData::kTypeName};
  for (const char* type : recordTypes)
    mainStorageDirectories.push_back(engine::Format("/GameData/Data/{0}", type));
  for (const std::string& dir : mainStorageDirectories) {
    const std::string full = engine::Application::persistentDataPath() + dir;
    std::error_code ec;
    if (fs::is_directory(full, ec)) continue;
    // False without an error means that the folder appeared after the check above, which is as
    // good as making it.
    if (!fs::create_directory(full, ec) && ec)
      throw std::runtime_error("Cannot create the data folder " + full + ": " + ec.message());
  }
  std::vector<PlayerPrefsData*> none;
  PlayerPrefsDataResolver(relativeStoragePath).Resolve(none);
}

void DataManager::OnCreate() {
  try {
    Build();
  } catch (const std::exception& e) {
    startupError = e.what();
    throw;
  }
}

void DataManager::Build() {
  const std::string packaged = PlatformSpecificIO::PackagedDataPath();
  dataIO = std::make_unique<DataIO>(packaged, packaged + "/Data/IndexedData.json",
                                    fs::path(packaged).filename().string());
  dataSerializer = std::make_unique<DataSerializer>(packaged + "/Data/IndexedData.json");
  gameDataStorage = std::make_unique<DataStorage>(*dataIO, *dataSerializer, StorageType::ReadOnly);

  const std::string progress = PlatformSpecificIO::PersistentDataPath();
  // The path is joined to "Data/..." without a separator, so it has to end in '/'. The filename()
  // of such a path is empty, hence the folder name given outright.
  dataIOProgress = std::make_unique<DataIO>(progress, progress + "Data/IndexedData.json", "GameData");
  dataSerializerProgress = std::make_unique<DataSerializer>(progress + "Data/IndexedData.json");
  progressStorage =
      std::make_unique<DataStorage>(*dataIOProgress, *dataSerializerProgress, StorageType::ReadAndWrite);

  // One copy of the game at a time writes in the data folder; a second one runs without saving.
  std::string why;
  bool heldElsewhere = false;
  _lock = DataFolderLock::Acquire(engine::Application::persistentDataPath(), why, heldElsewhere);
  if (heldElsewhere) {
    progressStorage->SetSavingUnavailable(why);
    savingProblem = why;
    engine::Debug::LogError("Saving is unavailable: " + why + "; this copy of the game runs without saving");
  } else if (_lock) {
    // Only the holder of the lock deletes temporary files, as another copy might be in the middle
    // of writing one. If the lock file could not be made, neither branch runs and saving is still
    // tried.
    std::error_code ec;
    if (fs::is_directory(progress, ec)) {
      if (int removed = RemoveStaleTemporaryFiles(progress))
        engine::Debug::Log(
            engine::Format("Removed {0} temporary file(s) left by an interrupted save", removed));
    }
  }

  _projectProgressStorageResolver =
      std::make_unique<ProjectProgressStorageResolver>(*progressStorage, *gameDataStorage);
  // The reason that another copy holds the folder, if set, is kept in preference to a later one.
  if (savingProblem.empty() && !progressStorage->saveProblem.empty()) {
    savingProblem = progressStorage->saveProblem;
    engine::Debug::LogError("Saving is unavailable: " + savingProblem +
                            "; the game goes on with the progress as loaded and tries to save again at "
                            "each change");
  }
  size_t records = 0;
  for (auto& [type, list] : progressStorage->Storage()) records += list.size();
  engine::Debug::Log(engine::Format("Progress storage {0}: {1} record(s) loaded", progress, records));
}

}  // namespace game
