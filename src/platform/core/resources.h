#pragma once
// Resources: built-in resources loaded by name from assets/Resources.
// Load("FootballDevSettings") reads assets/Resources/FootballDevSettings.json.
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Prefab;

class Resources {
 public:
  // The text of the resource file, or nothing when there is none.
  static std::optional<std::string> LoadText(const std::string& name);
  static std::shared_ptr<const Prefab> LoadPrefab(const std::string& name);
  // The path of the resource file "<assets>/Resources/<name>.json" (or the name with its extension).
  static std::string PathOf(const std::string& name);
};

}  // namespace engine
