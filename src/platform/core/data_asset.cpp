/*
 * Loads typed JSON records through the shared asset cache, reading a file only when the cache
 * calls the loader, and finds a file's concrete type by its "type" member.
 */
#include "platform/core/data_asset.h"

#include "platform/core/asset_cache.h"

namespace engine {

std::shared_ptr<const DataAsset> DataAsset::LoadAs(std::type_index type, const std::string& path, Make make) {
  auto asset = AssetCache::Get().Data(type, path, [&]() -> std::shared_ptr<const void> {
    std::shared_ptr<DataAsset> fresh = make();
    fresh->_path = path;
    ReadJsonFileFields(path, [&](FieldReader& fields) { fresh->Read(fields); });
    return fresh;
  });
  // The pointer was erased from DataAsset, so it must return to DataAsset before Load narrows it.
  return std::static_pointer_cast<const DataAsset>(asset);
}

std::string ReadAssetType(const std::string& path) {
  std::string type;
  ReadJsonFileFields(path, [&](FieldReader& f) { f.Field("type", type); });
  return type;
}

void FailAssetType(const std::string& path, const std::string& family, const std::string& type) {
  throw SceneError(path + ": unknown " + family + " type '" + type + "'");
}

}  // namespace engine
