#include "soccer/persistence/player_prefs_data.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

PlayerPrefsData PlayerPrefsData::Defaults() {
  PlayerPrefsData d;
  d.shopItemBought.assign(kShopItems, 0);
  d.shopItemBought[0] = 1;
  d.vibration = 1;
  d.sound = 1;
  return d;
}

nlohmann::ordered_json PlayerPrefsData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["currency"] = currency;
  j["idSkinItem"] = idSkinItem;
  j["stageId"] = stageId;
  j["shopItemBought"] = shopItemBought;
  j["currentStage"] = currentStage;
  j["vibration"] = vibration;
  j["sound"] = sound;
  j["tutorialPassed"] = tutorialPassed;
  return j;
}

namespace {

template <class T>
void Read(const nlohmann::ordered_json& json, const char* name, T& field) {
  auto it = json.find(name);
  if (it == json.end()) return;
  if (!it->is_number_integer())
    throw std::runtime_error(std::string("member '") + name + "' is not a whole number");
  field = it->get<T>();
}

}  // namespace

void PlayerPrefsData::FromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::runtime_error("the record is not a JSON object");
  Read(json, "currency", currency);
  Read(json, "idSkinItem", idSkinItem);
  Read(json, "stageId", stageId);
  if (auto it = json.find("shopItemBought"); it != json.end()) {
    if (!it->is_array()) throw std::runtime_error("member 'shopItemBought' is not an array");
    std::vector<int64_t> items;
    for (auto& v : *it) {
      if (!v.is_number_integer())
        throw std::runtime_error("member 'shopItemBought' holds something other than whole numbers");
      items.push_back(v.get<int64_t>());
    }
    shopItemBought = std::move(items);
  }
  Read(json, "currentStage", currentStage);
  Read(json, "vibration", vibration);
  Read(json, "sound", sound);
  Read(json, "tutorialPassed", tutorialPassed);
}

bool PlayerPrefsData::SameValues(const PlayerPrefsData& o) const {
  return currency == o.currency && idSkinItem == o.idSkinItem && stageId == o.stageId &&
         shopItemBought == o.shopItemBought && currentStage == o.currentStage && vibration == o.vibration &&
         sound == o.sound && tutorialPassed == o.tutorialPassed;
}

}  // namespace game
