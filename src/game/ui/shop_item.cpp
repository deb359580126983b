/*
 * Loads shop skins from their asset files. ShopItem::Load reads the file's type first, because it
 * decides which class to load; that class's Read then takes the common fields through
 * ShopItem::Read before its own.
 */
#include "game/ui/shop_item.h"

#include "platform/core/field_reader.h"
#include "platform/core/prefab.h"
#include "platform/render/material.h"

namespace game {

// Const because the items are shared as pointers to const; the state and the event are mutable for
// this. The event is raised on every call, even when the value is the same.
void ShopItem::SetBought(bool value) const {
  _bought = value;
  SetAvailableChanged.Invoke(value);
}

void ShopItem::Read(engine::FieldReader& fields) {
  std::string type;
  fields.Field("type", type);  // read by Load; named here so it is a known member
  fields.Field("name", name);
  int id = 0, price = 0;
  fields.Field("_id", id);
  fields.Field("_price", price);
  // ShopUI uses the id as an index into the record when an item is bought and relies on this
  // range.
  if (id < 0 || id > kMaxId) fields.Fail("_id", "a skin id lies within 0 to 99, got " + std::to_string(id));
  if (price < 0) fields.Fail("_price", "a price is not negative, got " + std::to_string(price));
  _id = id;
  _price = price;
}

void ShopMeshSkinItem::Read(engine::FieldReader& fields) {
  ShopItem::Read(fields);
  fields.Field("model", model);
  fields.Field("icon", icon);
}

void ShopMaterialSkinItem::Read(engine::FieldReader& fields) {
  ShopItem::Read(fields);
  std::string material;
  fields.AssetPath("skinMaterial", material);
  // Without a path skinMaterial stays null, so users of the item must allow for that.
  if (!material.empty()) {
    try {
      skinMaterial = engine::Material::Load(material);
    } catch (const std::exception& e) {
      // Reports a failed material load against the field that named it.
      fields.Fail("skinMaterial", e.what());
    }
  }
  fields.Field("icon", icon);
}

std::shared_ptr<const ShopItem> ShopItem::Load(const std::string& path) {
  const std::string type = engine::ReadAssetType(path);
  if (type == "ShopMeshSkinItem") return engine::DataAsset::Load<ShopMeshSkinItem>(path);
  if (type == "ShopMaterialSkinItem") return engine::DataAsset::Load<ShopMaterialSkinItem>(path);
  engine::FailAssetType(path, "shop item", type);
}

}  // namespace game
