#pragma once
// DataAsset: a typed settings record kept in a JSON file under assets/ (shop items, flock behaviours,
// character settings). A type derives from DataAsset and reads its members in Read; scene fields
// refer to the file by path and get the shared, cached record:
//
//   struct FlockBehaviour : engine::DataAsset {
//     float weight = 1;
//     void Read(engine::FieldReader& f) override { f.Field("weight", weight); }
//   };
//   f.Asset("behaviour", c.behaviour);   // std::shared_ptr<const FlockBehaviour>; {"asset":
//   "Data/Flock.json"} auto shop = engine::DataAsset::Load<ShopItems>("Data/Shop.json");
//
// Errors (a missing file, bad JSON, a member of the wrong type) are SceneErrors naming the file and
// the member. Each file is read once per engine and type.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/field_reader.h"

namespace engine {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  virtual void Read(FieldReader& fields) = 0;
  const std::string& path() const { return _path; }

  template <class T>
  requires std::is_base_of_v<DataAsset, T>
  static std::shared_ptr<const T> Load(const std::string& path) {
    auto asset = LoadAs(typeid(T), path, [] { return std::shared_ptr<DataAsset>(new T()); });
    return std::static_pointer_cast<const T>(asset);
  }

 private:
  using Make = std::shared_ptr<DataAsset> (*)();
  static std::shared_ptr<const DataAsset> LoadAs(std::type_index type, const std::string& path, Make make);
  std::string _path;
};

// Reads the JSON object in path (relative to the assets folder) through fn; errors name the file.
void ReadJsonFileFields(const std::string& path, const std::function<void(FieldReader&)>& fn);

// The "type" member of the asset file at path: the name of a family's concrete asset type, for
// families of several (a concrete type's own Read names "type" too, so it is a known member).
std::string ReadAssetType(const std::string& path);
// A SceneError naming the file and its unknown type; `family` says what the type should be.
[[noreturn]] void FailAssetType(const std::string& path, const std::string& family, const std::string& type);

template <class T>
void FieldReader::Asset(std::string_view name, std::shared_ptr<const T>& value) {
  static_assert(std::is_base_of_v<DataAsset, T>, "Asset() reads types derived from DataAsset");
  std::string path;
  AssetPath(name, path);
  if (!Has(name)) return;
  if (path.empty()) {
    value = nullptr;
    return;
  }
  try {
    value = DataAsset::Load<T>(path);
  } catch (const SceneError& e) {
    Fail(name, e.what());
  }
}

}  // namespace engine
