#pragma once
// The data storage: one tree of JSON record files, read through its index "Data/IndexedData.json".
//   DataIO          the file side: root folder, index file, the record files grouped by type folder
//   DataSerializer  the record side: the record types the index names and the records loaded
//   DataStorage     both together, read-only (shipped index) or read-and-write (index rebuilt)
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "soccer/persistence/serializable_object.h"

namespace game {

enum class StorageType { ReadOnly = 0, ReadAndWrite = 1 };

class DataIO {
 public:
  DataIO(std::string storagePath, std::string indexingJsonPath, std::string storageRootFolderName);

  // Scans root + "/Data/" and writes the index file, replacing the old one.
  void RebuildIndex();
  // Fills `storage` from the index file: each top-level folder with the files below it, depth first.
  void ReadIndex();

  const std::string& storagePath() const { return _storagePath; }
  const std::string& indexingJsonPath() const { return _indexingJsonPath; }

  // Folder name -> record file paths, in index order.
  std::vector<std::pair<std::string, std::vector<std::string>>> storage;

 private:
  std::string _storagePath;
  std::string _indexingJsonPath;
  std::string _storageRootFolderName;
};

class DataSerializer {
 public:
  explicit DataSerializer(std::string indexedJsonPath);

  // Reads the index's top-level folder names, keeps those that name record types in GameDataTypes
  // and prepares an empty record list for each.
  void ReadTypes();
  // Loads one file of a type folder: a JSON list gives one record per element, anything else one
  // record. Throws on a file that cannot be read or parsed or does not fit the type.
  void LoadFile(const std::string& typeName, const std::string& path);

  std::vector<std::string> GameDataTypes;
  std::map<std::string, std::vector<std::unique_ptr<SerializableObject>>> storage;

 private:
  std::string _indexedJsonPath;
};

class DataStorage {
 public:
  DataStorage(DataIO& dataIO, DataSerializer& dataSerializer, StorageType storageType);

  // 0: loaded; 1: the root folder of a read-and-write storage, or its "Data" folder, does not exist
  // (nothing loaded).
  // Throws std::runtime_error when the index file is missing or is not valid JSON.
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

 private:
  void KeepAside(const std::string& path);

  DataIO* _dataIO;
  DataSerializer* _dataSerializer;
  StorageType _storageType;
};

}  // namespace game
