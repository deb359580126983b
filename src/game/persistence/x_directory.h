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

  // Far deeper than any data tree; a deeper index is refused instead of exhausting the stack.
  static constexpr int kMaxDepth = 100;

  // Scans folder (sub-folders and files in name order, so the index is the same on every machine).
  // storageRoot is the folder the entries of `files` are relative to. Links are not followed into
  // other folders, and a linked file is listed only when it resolves inside storageRoot; what is
  // left out is reported. A folder that cannot be listed gives an empty node.
  static XDirectory Build(const std::string& folder, const std::string& storageRoot,
                          const std::string& markPoint, int depth = 0);

  nlohmann::ordered_json ToJson() const;
  // Throws std::runtime_error when the JSON is not an index node or nests deeper than kMaxDepth.
  static XDirectory FromJson(const nlohmann::ordered_json& json, int depth = 0);
};

}  // namespace game
