/*
 * Converts the player's record to and from JSON, supplies its defaults and compares its values.
 * FromJson lays the members it finds over the values already in the record, and throws on a wrong
 * type or range. It assigns as it goes, so a throw can leave earlier members changed. A new member
 * has to be added to ToJson, FromJson and SameValues alike.
 */
#include "soccer/persistence/player_prefs_data.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

PlayerPrefsData PlayerPrefsData::Defaults() {
  PlayerPrefsData d;
  d.shopItemBought.assign(kShopItems, 0);
  // Entry 0 starts out as bought, which needs kShopItems to be at least 1.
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

// A whole number that fits T, or a std::runtime_error naming the member.
template <class T>
T WholeNumber(const nlohmann::ordered_json& value, const std::string& member) {
  // Rejects 1.0 and true as well, since neither is stored as an integer.
  if (!value.is_number_integer()) throw std::runtime_error("member '" + member + "' is not a whole number");
  // Each value is compared in its own signedness. Read as int64_t first, an unsigned
  // 9223372036854775808 would turn negative and pass the upper limit.
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                        : value.get<int64_t>() >= int64_t(std::numeric_limits<T>::min()) &&
                              value.get<int64_t>() <= int64_t(std::numeric_limits<T>::max());
  if (!fits) throw std::runtime_error("member '" + member + "' is out of range: " + value.dump());
  return T(value.get<int64_t>());
}

template <class T>
void Read(const nlohmann::ordered_json& json, const char* name, T& field) {
  auto it = json.find(name);
  // A missing member leaves the field as it was, so older files without it still load.
  if (it != json.end()) field = WholeNumber<T>(*it, name);
}

}  // namespace

void PlayerPrefsData::FromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::runtime_error("the record is not a JSON object");
  Read(json, "currency", currency);
  Read(json, "idSkinItem", idSkinItem);
  Read(json, "stageId", stageId);
  if (auto it = json.find("shopItemBought"); it != json.end()) {
    if (!it->is_array()) throw std::runtime_error("member 'shopItemBought' is not an array");
    // Filled on the side, so a bad element throws before the record's own list is touched.
    std::vector<int64_t> items;
    for (auto& v : *it) items.push_back(WholeNumber<int64_t>(v, "shopItemBought"));
    shopItemBought = std::move(items);
  }
  Read(json, "currentStage", currentStage);
  Read(json, "vibration", vibration);
  Read(json, "sound", sound);
  Read(json, "tutorialPassed", tutorialPassed);
}

bool PlayerPrefsData::SameValues(const PlayerPrefsData& o) const {
  // Compares the saved members only; the file path and name play no part.
  return currency == o.currency && idSkinItem == o.idSkinItem && stageId == o.stageId &&
         shopItemBought == o.shopItemBought && currentStage == o.currentStage && vibration == o.vibration &&
         sound == o.sound && tutorialPassed == o.tutorialPassed;
}

}  // namespace game
