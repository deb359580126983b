/*
 * Loads a tree of JSON record files into typed records, guided by an index file. InitStorage
 * drives it: a read-and-write storage may first rebuild the index, then ReadIndex groups the file
 * paths by top-level folder, ReadTypes opens a record list for each folder that names a record
 * type, and LoadFile fills those lists. The order matters, because LoadFile needs the list that
 * ReadTypes made. The loads append to shared containers, which Clear empties.
 */
#include "soccer/persistence/data_storage.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "soccer/persistence/platform_specific_io.h"
#include "soccer/persistence/record_types.h"
#include "soccer/persistence/x_directory.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// "<root>" + "/Data/..." without doubling the separator when the root ends in '/'.
std::string Join(const std::string& root, const std::string& entry) {
  // "/save/" + "/Data" drops one separator and gives "/save/Data"; "/save" + "/Data" is joined as
  // it is. When neither side has a separator, none is added.
  if (!root.empty() && root.back() == '/' && !entry.empty() && entry.front() == '/')
    return root + entry.substr(1);
  return root + entry;
}

// Reading and parsing are caught separately, so the message tells an unreadable index from a
// malformed one. Either error passes through InitStorage uncaught.
XDirectory ReadIndexFile(const std::string& path) {
  std::string text;
  try {
    text = PlatformSpecificIO::ReadAllText(path);
  } catch (const std::exception& e) {
    throw std::runtime_error("The data index " + path + " is missing: " + e.what());
  }
  try {
    return XDirectory::FromJson(nlohmann::ordered_json::parse(text));
  } catch (const std::exception& e) {
    throw std::runtime_error("The data index " + path + " is not valid: " + e.what());
  }
}

// Files of nested folders land in the same list as those of the top folder, so a sub-folder does
// not change the record type.
void CollectFiles(const XDirectory& node, const std::string& root, std::vector<std::string>& out) {
  for (const std::string& f : node.files) out.push_back(Join(root, f));
  for (const XDirectory& child : node.children) CollectFiles(child, root, out);
}

}  // namespace

DataIO::DataIO(std::string storagePath, std::string indexingJsonPath, std::string storageRootFolderName)
    : _storagePath(std::move(storagePath)),
      _indexingJsonPath(std::move(indexingJsonPath)),
      _storageRootFolderName(std::move(storageRootFolderName)) {}

void DataIO::RebuildIndex() {
  const std::string dataFolder = Join(_storagePath, "/Data/");
  XDirectory root = XDirectory::Build(dataFolder, _storagePath, _storageRootFolderName);
  // The target is built from _storagePath, while ReadIndex opens _indexingJsonPath. Both must name
  // the same file for a rebuilt index to be the one that is read.
  WriteFileAtomically(Join(_storagePath, "/Data/IndexedData.json"), root.ToJson().dump(2) + "\n");
}

void DataIO::ReadIndex() {
  XDirectory index = ReadIndexFile(_indexingJsonPath);
  // Only the children of the root node are walked. A rebuild that finds an existing
  // IndexedData.json lists it among the root's own files, and this keeps it from being loaded as a
  // record.
  for (const XDirectory& top : index.children) {
    auto it = std::find_if(storage.begin(), storage.end(), [&](auto& e) { return e.first == top.Name; });
    // The insertion may move the vector's elements, so the iterator is taken from its result.
    if (it == storage.end()) it = storage.insert(storage.end(), {top.Name, {}});
    CollectFiles(top, _storagePath, it->second);
  }
}

DataSerializer::DataSerializer(std::string indexedJsonPath) : _indexedJsonPath(std::move(indexedJsonPath)) {}

void DataSerializer::ReadTypes() {
  XDirectory index = ReadIndexFile(_indexedJsonPath);
  for (const XDirectory& top : index.children) {
    if (!RecordTypes::Has(top.Name)) continue;
    if (std::find(GameDataTypes.begin(), GameDataTypes.end(), top.Name) == GameDataTypes.end())
      GameDataTypes.push_back(top.Name);
  }
  // Creates an empty list where there is none and leaves an existing one alone. A type without
  // files thus gives an empty result in QueryData rather than nullopt.
  for (const std::string& type : GameDataTypes) storage[type];
}

void DataSerializer::LoadFile(const std::string& typeName, const std::string& path) {
  const std::string text = PlatformSpecificIO::ReadAllText(path);
  auto& records = storage.at(typeName);
  const size_t bracket = text.find('['), brace = text.find('{');
  // Tells a list from a single record by which bracket comes first: [{"sound":1}] has '[' at 0 and
  // '{' at 1, so it is a list, while {"shopItemBought":[1]} starts with the brace and is one
  // record.
  if (bracket != std::string::npos && brace != std::string::npos && bracket < brace) {
    auto json = nlohmann::ordered_json::parse(text);
    if (!json.is_array()) throw std::runtime_error("the list file does not hold a JSON array");
    // Gathered apart from the storage, so an element that throws leaves no half-loaded file
    // behind.
    std::vector<std::unique_ptr<SerializableObject>> loaded;
    for (auto& element : json) {
      auto record = RecordTypes::New(typeName);
      record->FromJson(element);
      record->serializedPath = path;
      // Save refuses a record with this flag, since writing it would overwrite its neighbours: two
      // elements set it, one does not.
      record->fileHoldsOtherRecords = json.size() > 1;
      engine::Debug::Log(path);
      loaded.push_back(std::move(record));
    }
    for (auto& r : loaded) records.push_back(std::move(r));
    return;
  }
  auto json = nlohmann::ordered_json::parse(text);
  auto record = RecordTypes::New(typeName);
  record->FromJson(json);
  record->serializedPath = path;
  record->serializedName = PlatformSpecificIO::GetFileNameWithoutExtension(path);
  records.push_back(std::move(record));
}

DataStorage::DataStorage(DataIO& dataIO, DataSerializer& dataSerializer, StorageType storageType)
    : _dataIO(&dataIO), _dataSerializer(&dataSerializer), _storageType(storageType) {}

int DataStorage::InitStorage(bool indexingData) {
  if (_storageType == StorageType::ReadAndWrite) {
    // Its "Data" folder too: a first start cut short between making the two folders leaves the root
    // alone, and that start is to be finished, not failed on for ever.
    std::error_code ec;
    if (!fs::is_directory(Join(_dataIO->storagePath(), "/Data"), ec)) return 1;
    if (indexingData) _dataIO->RebuildIndex();
  }
  _dataIO->ReadIndex();
  _dataSerializer->ReadTypes();
  for (const auto& [folder, files] : _dataIO->storage) {
    // A folder that names no record type has no list here; its files are skipped and the other
    // folders still load.
    if (!_dataSerializer->storage.count(folder)) {
      engine::Debug::LogError(
          engine::Format("Failed to read folder '{0}'. Current name dosn't reflected in DataModel", folder));
      continue;
    }
    for (const std::string& file : files) {
      // One bad file costs only itself; the loop goes on with the next.
      try {
        _dataSerializer->LoadFile(folder, file);
      } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("Cannot serialize {0} : {1} {2}", folder, file, e.what()));
        if (_storageType == StorageType::ReadAndWrite) KeepAside(file);
      }
    }
  }
  return 0;
}

// A progress file that cannot be loaded is renamed out of the way (not deleted: the player or a
// developer may want it back), so that the defaults are written in its place on this start.
void DataStorage::KeepAside(const std::string& path) {
  std::error_code ec;
  // Loading may have failed because the file is gone, and then there is nothing to rename.
  if (!fs::is_regular_file(path, ec)) return;
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  // The new name no longer ends in ".json", so the next index rebuild passes it over.
  std::string aside = path + ".broken-" + stamp;
  // The stamp counts whole seconds. If the name is taken, "-2" is added, then "-3", until a free
  // one is found.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".broken-" + stamp + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec)
    engine::Debug::LogError("Cannot keep the unreadable file " + path + " aside: " + ec.message());
  else
    engine::Debug::LogError("The unreadable file " + path + " was kept aside as " + aside);
}

void DataStorage::Clear() {
  _dataIO->storage.clear();
  _dataSerializer->GameDataTypes.clear();
  // Destroys the records, so pointers handed out by QueryData, such as the one GameDataControl
  // keeps, are invalid afterwards.
  _dataSerializer->storage.clear();
}

}  // namespace game
