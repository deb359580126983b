#pragma once
// ShopItem: one skin of the shop, a settings asset (a JSON file under assets/Data/Shop/). The
// "type" member names what the skin is made of: a ShopMeshSkinItem (a model template) or a
// ShopMaterialSkinItem (a material). The bought state is a runtime copy of the saved record's,
// shared by every screen that shows the item.
//   {"type": "ShopMeshSkinItem", "name": "Red Kit", "_id": 3, "_price": 150, "icon": "Shop/red.png"}
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/data_asset.h"
#include "platform/core/event.h"

namespace engine {
class Material;
class Prefab;
}  // namespace engine

namespace game {

class ShopItem : public engine::DataAsset {
 public:
  static constexpr int64_t kMaxId = 99;  // ids index the record's shopItemBought
  std::string name;

  int64_t id() const { return _id; }
  bool bought() const { return _bought; }
  int32_t price() const { return _price; }
  // The sprite the shop shows (a built-in sprite name or a PNG asset path).
  virtual const std::string& Icon() const = 0;

  // Stores the bought state and raises SetAvailableChanged with it.
  void SetBought(bool value) const;
  mutable engine::Event<bool> SetAvailableChanged;

  void Read(engine::FieldReader& fields) override;
  // The shared item of the asset file at path.
  static std::shared_ptr<const ShopItem> Load(const std::string& path);

 protected:
  int64_t _id = 0;
  int32_t _price = 0;

 private:
  mutable bool _bought = false;
};

class ShopMeshSkinItem : public ShopItem {
 public:
  std::shared_ptr<const engine::Prefab> model;
  std::string icon;
  const std::string& Icon() const override { return icon; }
  void Read(engine::FieldReader& fields) override;
};

class ShopMaterialSkinItem : public ShopItem {
 public:
  std::shared_ptr<engine::Material> skinMaterial;
  std::string icon;
  const std::string& Icon() const override { return icon; }
  void Read(engine::FieldReader& fields) override;
};

}  // namespace game
