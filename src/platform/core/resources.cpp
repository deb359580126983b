/*
 * Turns a resource name into a path under the assets' Resources folder and reads the file there as
 * text or as a prefab.
 */
#include "platform/core/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"

namespace engine {

std::string Resources::PathOf(const std::string& name) {
  std::filesystem::path p = std::filesystem::path(Engine::Get().AssetPath("Resources")) / name;
  // A name with a dot counts as having an extension: "Team.v2" stays as it is, while "Team"
  // becomes "Team.json".
  if (!p.has_extension()) p += ".json";
  return p.string();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& name) {
  return Prefab::Load(PathOf(name));
}

}  // namespace engine
