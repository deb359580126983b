#pragma once
// PlayerPrefsData: everything the game remembers about the player between runs (coins, skins, the
// stage reached, the tutorial flag, sound and vibration), kept in one file of the progress storage.
// Flags are integers 0 and 1. A fresh instance has every number 0 and no shop array; Defaults() is the
// record a first start writes.
#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/serializable_object.h"

namespace game {

class PlayerPrefsData : public SerializableObject {
 public:
  static constexpr const char* kTypeName = "PlayerPrefsData";
  static constexpr int kShopItems = 100;

  int32_t currency = 0;
  int64_t idSkinItem = 0;
  int32_t stageId = 0;
  std::vector<int64_t> shopItemBought;
  int32_t currentStage = 0;
  int32_t vibration = 0;
  int32_t sound = 0;
  int32_t tutorialPassed = 0;

  // Balance 0, skin 0 owned and chosen, stage 0, sound and vibration on, tutorial not passed.
  static PlayerPrefsData Defaults();

  const char* TypeName() const override { return kTypeName; }
  void ResolveInitialData() override {}
  nlohmann::ordered_json ToJson() const override;
  // Ranges: currency, idSkinItem and currentStage are not negative (a negative value reads as 0);
  // vibration, sound, tutorialPassed and the shopItemBought entries are 0 or 1 (any other value
  // reads as 1, on).
  std::vector<std::string> FromJson(const nlohmann::ordered_json& json) override;

  bool SameValues(const PlayerPrefsData& other) const;
};

}  // namespace game
