/*
 * Finds parsed templates and data assets by normalised path and loads them on a miss; Prefab::Load
 * goes through the same lookup.
 */
#include "platform/core/asset_cache.h"

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"

namespace engine {

AssetCache& AssetCache::Get() {
  return Engine::Get().GetOrAddSystem<AssetCache>();
}

// Folds "a/./b" and "a/x/../b" into "a/b" by text alone, without resolving symbolic links.
std::string AssetCache::Key(const std::string& path) {
  return std::filesystem::path(Engine::Get().AssetPath(path)).lexically_normal().string();
}

std::shared_ptr<const Prefab> AssetCache::Template(const std::string& path) {
  std::string key = Key(path);
  auto it = _templates.find(key);
  if (it != _templates.end()) return it->second;
  std::shared_ptr<const Prefab> prefab = Prefab::Parse(path);
  // Reached only once Parse has returned, so a parse that throws leaves no entry behind.
  _templates.emplace(key, prefab);
  return prefab;
}

std::shared_ptr<const void> AssetCache::Data(std::type_index type, const std::string& path,
                                             const std::function<std::shared_ptr<const void>()>& load) {
  // The type is part of the key, so one file read as two types gets two entries.
  auto key = std::make_pair(type, Key(path));
  auto it = _data.find(key);
  if (it != _data.end()) return it->second;
  std::shared_ptr<const void> asset = load();
  _data.emplace(std::move(key), asset);
  return asset;
}

std::shared_ptr<const Prefab> Prefab::Load(const std::string& path) {
  return AssetCache::Get().Template(path);
}

}  // namespace engine
