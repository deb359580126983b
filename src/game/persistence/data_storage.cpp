/*
 * Loads a tree of JSON files into lists of records, one list per type, and looks after damaged
 * progress files. InitStorage gets an index by scanning the folders or reading the index file;
 * DataIO::ReadIndex turns it into file paths per top folder, DataSerializer::ReadTypes makes a
 * list for each known type, and LoadOne reads, parses and if need be repairs each file. Both
 * helpers add to what they already hold, so Clear has to come before a repeated load.
 */
#include "game/persistence/data_storage.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/persistence/atomic_write.h"
#include "game/persistence/platform_specific_io.h"
#include "game/persistence/record_types.h"
#include "platform/core/format.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// "<root>" + "/Data/..." without doubling the separator when the root ends in '/'.
std::string Join(const std::string& root, const std::string& entry) {
  // Root "/p/" and entry "/Data/x" give "/p/Data/x", the same as root "/p" would. No separator is
  // added when both sides lack one.
  if (!root.empty() && root.back() == '/' && !entry.empty() && entry.front() == '/')
    return root + entry.substr(1);
  return root + entry;
}

XDirectory ParseIndex(const std::string& path, const std::string& text) {
  try {
    return XDirectory::FromJson(engine::OrderedJsonFromText(text));
  } catch (const std::exception& e) {
    throw std::runtime_error("The data index " + path + " is not valid: " + e.what());
  }
}

// Takes a folder's own files before those of its sub-folders. An entry that leads out of the root
// is reported and skipped, and the rest still load.
void CollectFiles(const XDirectory& node, const std::string& root, const StorageRoot& confine,
                  const std::string& index, std::vector<std::string>& out) {
  for (const std::string& f : node.files) {
    const std::string path = Join(root, f);
    if (confine.Contains(path))
      out.push_back(path);
    else
      engine::Debug::LogError("The data index " + index + " lists " + f +
                              ", which lies outside the data folder " + root + ": not read");
  }
  for (const XDirectory& child : node.children) CollectFiles(child, root, confine, index, out);
}

std::string TimeStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The stamp has 16 characters and a closing zero, and no colons or slashes, so it can be part of
  // a file name.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

}  // namespace

// _root is built from the member, as the parameter has been moved from by then; _storagePath must
// therefore be declared before _root.
DataIO::DataIO(std::string storagePath, std::string indexingJsonPath, std::string storageRootFolderName)
    : _storagePath(std::move(storagePath)),
      _indexingJsonPath(std::move(indexingJsonPath)),
      _storageRootFolderName(std::move(storageRootFolderName)),
      _root(_storagePath) {}

XDirectory DataIO::ScanIndex() {
  scanned = XDirectory::Build(Join(_storagePath, "/Data/"), _storagePath, _storageRootFolderName);
  return scanned;
}

XDirectory DataIO::RebuildIndex() {
  // The scan is kept in scanned before anything is written, so InitStorage can still use it when
  // the write below fails.
  ScanIndex();
  const std::string index = Join(_storagePath, "/Data/IndexedData.json");
  if (!_root.Contains(index))
    throw std::runtime_error(index + " lies outside the data folder " + _storagePath);
  WriteFileAtomically(index, scanned.ToJson().dump(2) + "\n");
  return scanned;
}

XDirectory DataIO::ReadIndexFile() const {
  std::string text;
  try {
    text = _root.ReadFile(_indexingJsonPath);
  } catch (const std::exception& e) {
    throw std::runtime_error("The data index " + _indexingJsonPath + " is missing: " + e.what());
  }
  return ParseIndex(_indexingJsonPath, text);
}

void DataIO::ReadIndex(const XDirectory& index) {
  // Only sub-folders of the index root are walked, so a file listed at the root itself, such as
  // the index, is not taken for a record.
  for (const XDirectory& top : index.children) {
    auto it = std::find_if(storage.begin(), storage.end(), [&](auto& e) { return e.first == top.Name; });
    if (it == storage.end()) it = storage.insert(storage.end(), {top.Name, {}});
    CollectFiles(top, _storagePath, _root, _indexingJsonPath, it->second);
  }
}

DataSerializer::DataSerializer(std::string indexedJsonPath) : _indexedJsonPath(std::move(indexedJsonPath)) {}

void DataSerializer::ReadTypes(const XDirectory& index) {
  for (const XDirectory& top : index.children) {
    if (!RecordTypes::Has(top.Name)) continue;
    if (std::find(GameDataTypes.begin(), GameDataTypes.end(), top.Name) == GameDataTypes.end())
      GameDataTypes.push_back(top.Name);
  }
  // Gives each type a list, empty if need be, which LoadText relies on when it calls at(). Lists
  // that already hold records are left as they are.
  for (const std::string& type : GameDataTypes) storage[type];
}

void DataSerializer::ReadTypes() {
  std::string text;
  try {
    text = PlatformSpecificIO::ReadAllText(_indexedJsonPath);
  } catch (const std::exception& e) {
    throw std::runtime_error("The data index " + _indexedJsonPath + " is missing: " + e.what());
  }
  ReadTypes(ParseIndex(_indexedJsonPath, text));
}

std::vector<std::string> DataSerializer::LoadFile(const std::string& typeName, const std::string& path) {
  return LoadText(typeName, path, PlatformSpecificIO::ReadAllText(path));
}

std::vector<std::string> DataSerializer::LoadText(const std::string& typeName, const std::string& path,
                                                  const std::string& text) {
  auto& records = storage.at(typeName);
  std::vector<std::string> problems;
  nlohmann::ordered_json json;
  try {
    json = engine::OrderedJsonFromText(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(e.what());
  }
  // The bracket that comes first tells the two layouts apart: [{"a":1}] is a list of records,
  // {"a":[1]} a single record.
  const size_t bracket = text.find('['), brace = text.find('{');
  if (bracket != std::string::npos && brace != std::string::npos && bracket < brace) {
    // A bare JSON string holding "[{" passes the test above too, so the parsed value is checked as
    // well.
    if (!json.is_array()) throw std::runtime_error("the list file does not hold a JSON array");
    // Records are gathered here first, so that a throw halfway through the list leaves none of
    // this file's records in the storage.
    std::vector<std::unique_ptr<SerializableObject>> loaded;
    for (size_t i = 0; i < json.size(); ++i) {
      auto record = RecordTypes::New(typeName);
      for (const std::string& p : record->FromJson(json[i]))
        problems.push_back("record " + std::to_string(i) + ": " + p);
      record->serializedPath = path;
      // With three records in the file this is true for all three, with one it is false; LoadOne
      // then knows whether it may write the record back.
      record->fileHoldsOtherRecords = json.size() > 1;
      engine::Debug::Log(path);
      loaded.push_back(std::move(record));
    }
    for (auto& r : loaded) records.push_back(std::move(r));
    return problems;
  }
  auto record = RecordTypes::New(typeName);
  problems = record->FromJson(json);
  record->serializedPath = path;
  record->serializedName = PlatformSpecificIO::GetFileNameWithoutExtension(path);
  records.push_back(std::move(record));
  return problems;
}

DataStorage::DataStorage(DataIO& dataIO, DataSerializer& dataSerializer, StorageType storageType)
    : _dataIO(&dataIO), _dataSerializer(&dataSerializer), _storageType(storageType) {}

// Returns 1, with nothing loaded, when the progress tree has no Data folder, and 0 otherwise. A
// bad record file is logged and does not change the result, but an index file that cannot be read
// or parsed throws.
int DataStorage::InitStorage(bool indexingData) {
  XDirectory index;
  if (_storageType == StorageType::ReadAndWrite) {
    // Its "Data" folder too: a first start cut short between making the two folders leaves the root
    // alone, and that start is to be finished, not failed on for ever.
    std::error_code ec;
    if (!fs::is_directory(Join(_dataIO->storagePath(), "/Data"), ec)) return 1;
    // The folders themselves say what there is; the index file written from them is for people and
    // tools. So a folder that cannot be written (full, read-only) still loads.
    if (!Writes()) {
      index = _dataIO->ScanIndex();
    } else if (indexingData) {
      try {
        index = _dataIO->RebuildIndex();
      } catch (const std::exception& e) {
        // RebuildIndex had finished its scan before the write failed, so the load goes on from
        // that and only the reason is kept.
        index = _dataIO->scanned;
        saveProblem = e.what();
      }
    } else {
      index = _dataIO->ReadIndexFile();
    }
  } else {
    index = _dataIO->ReadIndexFile();
  }
  _dataIO->ReadIndex(index);
  _dataSerializer->ReadTypes(index);
  for (const auto& [folder, files] : _dataIO->storage) {
    // A folder without a list has a name that is no known record type; LoadOne would throw at at()
    // for it, so the whole folder is skipped.
    if (!_dataSerializer->storage.count(folder)) {
      engine::Debug::LogError(
          engine::Format("Failed to read folder '{0}'. Current name dosn't reflected in DataModel", folder));
      continue;
    }
    for (const std::string& file : files) LoadOne(folder, file);
  }
  return 0;
}

// A file ends in one of four ways: unreadable ones stay where they are, unparsable ones are
// renamed, partly fitting ones are copied aside and may be written back, and the rest simply load.
void DataStorage::LoadOne(const std::string& folder, const std::string& file) {
  auto& records = _dataSerializer->storage.at(folder);
  const size_t before = records.size();
  std::string text;
  try {
    text = root().ReadFile(file);
  } catch (const std::exception& e) {
    // Not ours to move: a link out of the folder, a device, a huge file.
    engine::Debug::LogError(engine::Format("Cannot serialize {0} : {1} {2}", folder, file, e.what()));
    return;
  }
  std::vector<std::string> problems;
  try {
    problems = _dataSerializer->LoadText(folder, file, text);
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Format("Cannot serialize {0} : {1} {2}", folder, file, e.what()));
    if (Writes()) KeepAside(file, false);
    return;
  }
  // Covers just the records this file added: with 4 in the list before and 2 in the file, indices
  // 4 and 5. It must run before the Save below, so that the record has its root and its saving
  // state by then.
  for (size_t i = before; i < records.size(); ++i) {
    if (_storageType != StorageType::ReadAndWrite) continue;
    records[i]->storageRoot = root().path();
    records[i]->savingUnavailable = _savingUnavailable;
  }
  if (problems.empty()) return;
  // Each member that did not fit was given a sound value and is reported once: the original text is
  // kept aside and the record is written back as it now reads.
  for (const std::string& p : problems)
    engine::Debug::LogError(engine::Format("Cannot read all of {0} : {1} {2}", folder, file, p));
  if (!Writes()) return;
  // The copy has to come first, as Save is about to replace the original text.
  KeepAside(file, true);
  // A problem is reported only along with a loaded record, so the list is not empty. Past the next
  // check the file held one record, and the last in the list is that one.
  SerializableObject& record = *records.back();
  // A file of several records is repaired in memory only and stays as it was on disk.
  if (record.fileHoldsOtherRecords) return;
  try {
    record.Save();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The repaired record was not written: ") + e.what());
  }
}

// A progress file that cannot be loaded is renamed out of the way (not deleted: the player or a
// developer may want it back), so that the defaults are written in its place on this start. One
// whose members were repaired is copied instead, as it is written back at once.
void DataStorage::KeepAside(const std::string& path, bool copy) {
  std::error_code ec;
  if (!root().Contains(path) || !fs::is_regular_file(path, ec)) return;
  const std::string mark = copy ? ".original-" : ".broken-";
  const std::string stamp = TimeStamp();
  std::string aside = path + mark + stamp;
  // Stamps count whole seconds, so two files kept aside within one second could clash; the second
  // name gets "-2", the next "-3".
  for (int n = 2; fs::exists(aside, ec); ++n) aside = path + mark + stamp + "-" + std::to_string(n);
  if (copy)
    fs::copy_file(path, aside, ec);
  else
    fs::rename(path, aside, ec);
  if (ec)
    engine::Debug::LogError("Cannot keep " + path + " aside: " + ec.message());
  else if (copy)
    engine::Debug::Log("A copy of the original file " + path + " was kept aside as " + aside);
  else
    engine::Debug::LogError("The unreadable file " + path + " was kept aside as " + aside);
}

// Moves whatever bears this name, be it a file, a folder or a dangling link, and returns its new
// path. The result is empty when nothing was moved.
std::string DataStorage::KeepUnusableAside(const std::string& path) {
  std::error_code ec;
  const fs::path where(path);
  if (!Writes() || !fs::exists(fs::symlink_status(where, ec))) return {};
  // The folder itself, links resolved, must be ours; the entry in it is renamed as it is.
  if (!root().Contains(where.parent_path().string())) return {};
  const std::string stamp = TimeStamp();
  std::string aside = path + ".unusable-" + stamp;
  // symlink_status also sees a dangling link as a taken name, which the rename would otherwise
  // replace.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = path + ".unusable-" + stamp + "-" + std::to_string(n);
  fs::rename(where, aside, ec);
  if (ec) {
    engine::Debug::LogError("Cannot keep " + path + " aside: " + ec.message());
    return {};
  }
  return aside;
}

// Empties memory only and leaves the disk alone. The records are destroyed, so pointers to them
// taken earlier must not be used afterwards.
void DataStorage::Clear() {
  _dataIO->storage.clear();
  _dataSerializer->GameDataTypes.clear();
  _dataSerializer->storage.clear();
}

}  // namespace game
