#pragma once
// The data storage: one tree of JSON record files, read through its index "Data/IndexedData.json".
//   DataIO          the file side: root folder, index file, the record files grouped by type folder
//   DataSerializer  the record side: the record types the index names and the records loaded
//   DataStorage     both together, read-only (shipped index) or read-and-write (index rebuilt)
// Nothing outside the root is read, moved or written (see StorageRoot).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/persistence/serializable_object.h"
#include "game/persistence/storage_root.h"
#include "game/persistence/x_directory.h"

namespace game {

enum class StorageType { ReadOnly = 0, ReadAndWrite = 1 };

class DataIO {
 public:
  DataIO(std::string storagePath, std::string indexingJsonPath, std::string storageRootFolderName);

  // Scans root + "/Data/" (see XDirectory::Build) into `scanned`.
  XDirectory ScanIndex();
  // Scans and writes the index file, replacing the old one. Returns the index scanned; throws
  // std::runtime_error when the file cannot be written (the scan is in `scanned` then).
  XDirectory RebuildIndex();
  // The index file as it stands. Throws std::runtime_error naming the file when it is missing, lies
  // outside the root or is not a valid index.
  XDirectory ReadIndexFile() const;
  // Fills `storage` from an index: each top-level folder with the files below it, depth first.
  // Entries that lie outside the root are reported and left out.
  void ReadIndex(const XDirectory& index);
  void ReadIndex() { ReadIndex(ReadIndexFile()); }

  const std::string& storagePath() const { return _storagePath; }
  const std::string& indexingJsonPath() const { return _indexingJsonPath; }
  const StorageRoot& root() const { return _root; }

  // Folder name -> record file paths, in index order.
  std::vector<std::pair<std::string, std::vector<std::string>>> storage;
  // The last index RebuildIndex scanned (written or not).
  XDirectory scanned;

 private:
  std::string _storagePath;
  std::string _indexingJsonPath;
  std::string _storageRootFolderName;
  StorageRoot _root;
};

class DataSerializer {
 public:
  explicit DataSerializer(std::string indexedJsonPath);

  // Keeps the index's top-level folder names that name record types in GameDataTypes and prepares
  // an empty record list for each. The no-argument form reads the index file.
  void ReadTypes(const XDirectory& index);
  void ReadTypes();
  // Loads the text of one file of a type folder: a JSON list gives one record per element, anything
  // else one record. Members that do not fit are given sound values (see FromJson); the lines saying
  // so are returned. Throws std::runtime_error on text that is not JSON or not a record at all.
  std::vector<std::string> LoadText(const std::string& typeName, const std::string& path,
                                    const std::string& text);
  // Reads the file, then LoadText.
  std::vector<std::string> LoadFile(const std::string& typeName, const std::string& path);

  std::vector<std::string> GameDataTypes;
  std::map<std::string, std::vector<std::unique_ptr<SerializableObject>>> storage;

 private:
  std::string _indexedJsonPath;
};

class DataStorage {
 public:
  DataStorage(DataIO& dataIO, DataSerializer& dataSerializer, StorageType storageType);

  // 0: loaded; 1: the root folder of a read-and-write storage, or its "Data" folder, does not exist
  // (nothing loaded). A read-and-write storage that cannot rewrite its index loads from the folders
  // as scanned and reports it (saveProblem). Throws std::runtime_error when the index of a read-only
  // storage is missing or is not valid.
  int InitStorage(bool indexingData);

  // The loaded records of T, or nothing when no folder of T's name was indexed.
  template <class T>
  std::optional<std::vector<T*>> QueryData() const {
    auto it = _dataSerializer->storage.find(T::kTypeName);
    if (it == _dataSerializer->storage.end()) return std::nullopt;
    std::vector<T*> out;
    for (auto& record : it->second) out.push_back(static_cast<T*>(record.get()));
    return out;
  }
  const std::map<std::string, std::vector<std::unique_ptr<SerializableObject>>>& Storage() const {
    return _dataSerializer->storage;
  }
  void Clear();
  StorageType storageType() const { return _storageType; }
  const StorageRoot& root() const { return _dataIO->root(); }

  // A read-and-write storage of a copy of the game that does not hold the data folder's lock: it
  // loads but writes nothing (no index, no keeping aside, no repairs), and its records refuse Save()
  // with this reason.
  void SetSavingUnavailable(std::string why) { _savingUnavailable = std::move(why); }
  // Renames whatever stands at `path` in place of a record that could not be used (a list of
  // several records, a file too large, a folder, a pipe, a link, dangling or leading elsewhere) to
  // "<path>.unusable-<time>" in the same folder, so that the record can be written there. A link is
  // renamed itself: its target is neither read nor moved. Returns the new path, or an empty string
  // when nothing was moved (this storage does not write, or the folder is not inside the root).
  std::string KeepUnusableAside(const std::string& path);
  const std::string& savingUnavailable() const { return _savingUnavailable; }
  // The last write this storage could not make at start-up (the index), or empty.
  std::string saveProblem;

 private:
  bool Writes() const { return _storageType == StorageType::ReadAndWrite && _savingUnavailable.empty(); }
  void LoadOne(const std::string& folder, const std::string& file);
  void KeepAside(const std::string& path, bool copy);

  DataIO* _dataIO;
  DataSerializer* _dataSerializer;
  StorageType _storageType;
  std::string _savingUnavailable;
};

}  // namespace game
