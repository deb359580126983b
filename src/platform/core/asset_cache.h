#pragma once
// AssetCache: the templates and data assets one engine has read, by file, so that every use of a file
// shares one parsed copy (a pool keyed by template sees one template; a large template is parsed once
// per run). A file that fails to load is not remembered: the next load reads it again.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/core/engine_system.h"

namespace engine {

class Prefab;

class AssetCache : public EngineSystem {
 public:
  static AssetCache& Get();  // the current engine's cache (made on first use)

  std::shared_ptr<const Prefab> Template(const std::string& path);
  // A data asset of one type: load builds it when the file has not been read as that type yet.
  std::shared_ptr<const void> Data(std::type_index type, const std::string& path,
                                   const std::function<std::shared_ptr<const void>()>& load);
  int templateCount() const { return int(_templates.size()); }

  // The key of a file: its path under the assets folder, written one way.
  static std::string Key(const std::string& path);

 private:
  std::map<std::string, std::shared_ptr<const Prefab>> _templates;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> _data;
};

}  // namespace engine
