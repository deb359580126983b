#include "game/persistence/player_prefs_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/json_excerpt.h"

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
  j["quality"] = quality;
  return j;
}

namespace {

// A whole number that fits T (a whole-valued 120.0 reads as 120), or nothing.
template <class T>
std::optional<T> WholeNumber(const nlohmann::ordered_json& value) {
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (v > uint64_t(std::numeric_limits<T>::max())) return std::nullopt;
    return T(v);
  }
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    if (v < int64_t(std::numeric_limits<T>::min()) || v > int64_t(std::numeric_limits<T>::max()))
      return std::nullopt;
    return T(v);
  }
  if (value.is_number_float()) {
    // Bounds as doubles: the largest int64 is not a double, 2^63 is the first value past it.
    const double d = value.get<double>();
    const double low = double(std::numeric_limits<T>::min());
    const double high = -low;  // 2^31 or 2^63
    if (!(d >= low && d < high) || d != std::floor(d)) return std::nullopt;
    return T(d);
  }
  return std::nullopt;
}

enum class Range { Any, NotNegative, Switch, Quality };

// A member that counts up (coins, stages): a whole number, read as int64 and held within 0..most.
// A count too big for the record reads as its largest, so a huge balance is kept, not zeroed.
void ReadCount(const nlohmann::ordered_json& json, const char* name, int32_t& field, int32_t most,
               std::vector<std::string>& problems) {
  auto it = json.find(name);
  if (it == json.end()) return;
  std::optional<int64_t> v = WholeNumber<int64_t>(*it);
  if (!v && it->is_number() && (it->is_number_unsigned() || it->get<double>() > 0) &&
      (it->is_number_unsigned() || it->get<double>() == std::floor(it->get<double>())))
    v = std::numeric_limits<int64_t>::max();  // a whole number past int64
  if (!v) {
    problems.push_back(std::string("member '") + name + "': " + engine::JsonExcerpt(*it) +
                       " is not a whole number; it reads as 0");
    field = 0;
    return;
  }
  if (*v < 0) {
    problems.push_back(std::string("member '") + name + "': " + std::to_string(*v) +
                       " is negative; it reads as 0");
    field = 0;
    return;
  }
  if (*v > most) {
    problems.push_back(std::string("member '") + name + "': " + engine::JsonExcerpt(*it) + " is more than " +
                       std::to_string(most) + "; it reads as " + std::to_string(most));
    field = most;
    return;
  }
  field = int32_t(*v);
}

// Applies a member's range: a sound value in place of one outside it, with a line saying so.
template <class T>
T InRange(T v, Range range, const std::string& member, std::vector<std::string>& problems) {
  if (range == Range::NotNegative && v < 0) {
    problems.push_back("member '" + member + "': " + std::to_string(v) + " is negative; it reads as 0");
    return 0;
  }
  if (range == Range::Switch && v != 0 && v != 1) {
    problems.push_back("member '" + member + "': " + std::to_string(v) + " is not 0 or 1; it reads as 1");
    return 1;
  }
  if (range == Range::Quality && (v < 0 || v > 2)) {
    problems.push_back("member '" + member + "': " + std::to_string(v) + " is not 0, 1 or 2; it reads as 0");
    return 0;
  }
  return v;
}

// Reads one member: a missing one leaves the field as it is; one that is not a whole number of T's
// range gets `fallback`.
template <class T>
void Read(const nlohmann::ordered_json& json, const char* name, T& field, T fallback, Range range,
          std::vector<std::string>& problems) {
  auto it = json.find(name);
  if (it == json.end()) return;
  std::optional<T> v = WholeNumber<T>(*it);
  if (!v) {
    problems.push_back(std::string("member '") + name + "': " + engine::JsonExcerpt(*it) +
                       " is not a whole number of its range; it reads as " + std::to_string(fallback));
    field = fallback;
    return;
  }
  field = InRange(*v, range, name, problems);
}

}  // namespace

std::vector<std::string> PlayerPrefsData::FromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::runtime_error("the record is not a JSON object");
  const PlayerPrefsData d = Defaults();
  std::vector<std::string> problems;
  ReadCount(json, "currency", currency, kMaxCurrency, problems);
  Read(json, "idSkinItem", idSkinItem, d.idSkinItem, Range::NotNegative, problems);
  Read(json, "stageId", stageId, d.stageId, Range::Any, problems);
  if (auto it = json.find("shopItemBought"); it == json.end()) {
    // A record written before the skins list: the default skin is owned, as in a new record.
    if (shopItemBought.empty()) shopItemBought = d.shopItemBought;
  } else {
    if (!it->is_array()) {
      problems.push_back("member 'shopItemBought': " + std::string(it->type_name()) +
                         " is not an array; it reads as skin 0 owned, no other");
      shopItemBought = d.shopItemBought;
    } else {
      std::vector<int64_t> items;
      for (size_t i = 0; i < it->size(); ++i) {
        const std::string member = "shopItemBought[" + std::to_string(i) + "]";
        const int64_t fallback = i < d.shopItemBought.size() ? d.shopItemBought[i] : 0;
        std::optional<int64_t> v = WholeNumber<int64_t>((*it)[i]);
        if (!v)
          problems.push_back("member '" + member + "': " + engine::JsonExcerpt((*it)[i]) +
                             " is not a whole number; it reads as " + std::to_string(fallback));
        items.push_back(v ? InRange(*v, Range::Switch, member, problems) : fallback);
      }
      shopItemBought = std::move(items);
    }
  }
  ReadCount(json, "currentStage", currentStage, kMaxStage, problems);
  Read(json, "vibration", vibration, d.vibration, Range::Switch, problems);
  Read(json, "sound", sound, d.sound, Range::Switch, problems);
  Read(json, "tutorialPassed", tutorialPassed, d.tutorialPassed, Range::Switch, problems);
  Read(json, "quality", quality, d.quality, Range::Quality, problems);
  return problems;
}

void PlayerPrefsData::AddCurrency(int64_t coins) {
  currency = int32_t(std::clamp<int64_t>(int64_t(currency) + coins, 0, kMaxCurrency));
}

bool PlayerPrefsData::SameValues(const PlayerPrefsData& o) const {
  return currency == o.currency && idSkinItem == o.idSkinItem && stageId == o.stageId &&
         shopItemBought == o.shopItemBought && currentStage == o.currentStage && vibration == o.vibration &&
         sound == o.sound && tutorialPassed == o.tutorialPassed && quality == o.quality;
}

}  // namespace game
