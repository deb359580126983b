#pragma once
// XDirectory: one folder of a data tree as written in the index file "Data/IndexedData.json":
// its name, its "*.json" files (paths from the storage root, starting with "/Data/") and its
// sub-folders, recursively.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct XDirectory {
  std::string Name;
  std::vector<std::string> files;
  std::vector<XDirectory> children;
  std::string _relativePathMarkPoint;  // the storage root's folder name; not serialised

  // Scans folder (sub-folders and files in name order, so the index is the same on every machine).
  // storageRoot is the folder the entries of `files` are relative to.
  static XDirectory Build(const std::string& folder, const std::string& storageRoot,
                          const std::string& markPoint);

  nlohmann::ordered_json ToJson() const;
  // Throws std::runtime_error when the JSON is not an index node.
  static XDirectory FromJson(const nlohmann::ordered_json& json);
};

}  // namespace game
