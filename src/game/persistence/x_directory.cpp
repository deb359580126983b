/*
 * Turns a folder tree into nested index nodes and converts those nodes to and from JSON. Build
 * reads the disk, ToJson writes the result and FromJson rebuilds it, each recursing into children.
 * Build logs what it leaves out and carries on, while FromJson throws on the first malformed node,
 * so a bad index gives no partial tree.
 */
#include "game/persistence/x_directory.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/persistence/storage_root.h"
#include "platform/core/log.h"

namespace game {

namespace fs = std::filesystem;

XDirectory XDirectory::Build(const std::string& folder, const std::string& storageRoot,
                             const std::string& markPoint, int depth) {
  XDirectory node;
  node.Name = fs::path(folder).filename().string();
  // A trailing separator leaves filename() empty: for "/a/Data/" the parent path is "/a/Data",
  // which gives "Data".
  if (node.Name.empty()) node.Name = fs::path(folder).parent_path().filename().string();
  node._relativePathMarkPoint = markPoint;
  // Nodes at depth 100 are still returned, with a name but no entries. FromJson rejects only
  // depths above 100, so it accepts the deepest tree built here.
  if (depth >= kMaxDepth) {
    engine::Debug::LogError("The data folder " + folder + " is nested too deep: not indexed");
    return node;
  }
  const StorageRoot root(storageRoot);
  std::vector<fs::path> files, folders;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code typeError;
    // is_directory follows links, so the link itself has to be asked about separately; otherwise a
    // link to a parent folder would be walked as a sub-folder again and again.
    const bool link = entry.is_symlink(typeError);
    if (entry.is_directory(typeError)) {
      if (link)
        engine::Debug::LogError("The data folder " + entry.path().string() + " is a link: not indexed");
      else
        folders.push_back(entry.path());
    } else if (entry.path().extension() == ".json" && entry.is_regular_file(typeError)) {
      // A linked file that passes is listed under its target's path, because fs::relative resolves
      // links on both sides.
      if (link && !root.Contains(entry.path().string()))
        engine::Debug::LogError("The data file " + entry.path().string() +
                                " links outside the data folder: not indexed");
      else
        files.push_back(entry.path());
    }
  }
  // directory_iterator gives entries in no specified order.
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  // Entries are the path below the storage root ("/Data/PlayerPrefsData/PlayerPrefsData.json"). Taken
  // relative to the root rather than by searching the mark in the text, so that a user data folder
  // whose own path contains the mark's name does not cut the path in the wrong place.
  for (const fs::path& f : files) node.files.push_back("/" + fs::relative(f, storageRoot).generic_string());
  for (const fs::path& d : folders)
    node.children.push_back(Build(d.string(), storageRoot, markPoint, depth + 1));
  return node;
}

nlohmann::ordered_json XDirectory::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["Name"] = Name;
  j["files"] = files;
  nlohmann::ordered_json kids = nlohmann::ordered_json::array();
  for (const XDirectory& c : children) kids.push_back(c.ToJson());
  j["children"] = std::move(kids);
  return j;
}

XDirectory XDirectory::FromJson(const nlohmann::ordered_json& json, int depth) {
  if (depth > kMaxDepth)
    throw std::runtime_error("index nodes are nested more than " + std::to_string(kMaxDepth) + " deep");
  if (!json.is_object()) throw std::runtime_error("an index node is not a JSON object");
  XDirectory node;
  // A missing or null member keeps its default, an empty string or list; a member of the wrong
  // type is refused.
  if (auto it = json.find("Name"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) throw std::runtime_error("'Name' of an index node is not a string");
    node.Name = it->get<std::string>();
  }
  if (auto it = json.find("files"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw std::runtime_error("'files' of an index node is not an array");
    for (auto& f : *it) {
      if (!f.is_string()) throw std::runtime_error("an entry of 'files' is not a string");
      node.files.push_back(f.get<std::string>());
    }
  }
  if (auto it = json.find("children"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw std::runtime_error("'children' of an index node is not an array");
    for (auto& c : *it) node.children.push_back(FromJson(c, depth + 1));
  }
  return node;
}

}  // namespace game
