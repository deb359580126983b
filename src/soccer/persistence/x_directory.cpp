#include "soccer/persistence/x_directory.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

namespace fs = std::filesystem;

XDirectory XDirectory::Build(const std::string& folder, const std::string& storageRoot,
                             const std::string& markPoint) {
  XDirectory node;
  node.Name = fs::path(folder).filename().string();
  if (node.Name.empty()) node.Name = fs::path(folder).parent_path().filename().string();
  node._relativePathMarkPoint = markPoint;
  std::vector<fs::path> files, folders;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_directory())
      folders.push_back(entry.path());
    else if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  // Entries are the path below the storage root ("/Data/PlayerPrefsData/PlayerPrefsData.json"). Taken
  // relative to the root rather than by searching the mark in the text, so that a user data folder
  // whose own path contains the mark's name does not cut the path in the wrong place.
  for (const fs::path& f : files) node.files.push_back("/" + fs::relative(f, storageRoot).generic_string());
  for (const fs::path& d : folders) node.children.push_back(Build(d.string(), storageRoot, markPoint));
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

XDirectory XDirectory::FromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::runtime_error("an index node is not a JSON object");
  XDirectory node;
  node.Name = json.value("Name", std::string());
  if (auto it = json.find("files"); it != json.end() && !it->is_null())
    node.files = it->get<std::vector<std::string>>();
  if (auto it = json.find("children"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw std::runtime_error("'children' of an index node is not an array");
    for (auto& c : *it) node.children.push_back(FromJson(c));
  }
  return node;
}

}  // namespace game
