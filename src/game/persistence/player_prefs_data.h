#pragma once
// PlayerPrefsData: everything the game remembers about the player between runs (coins, skins, the
// stage reached, the tutorial flag, sound, vibration and graphics quality), kept in one file of the
// progress storage.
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
  // The largest balance and stage index a record holds: a reward or a stage passed beyond them is
  // not counted, so that nothing derived from them (a level number, a count-up) leaves an int.
  static constexpr int32_t kMaxCurrency = 999'999'999;
  static constexpr int32_t kMaxStage = 99'999'999;

  int32_t currency = 0;
  int64_t idSkinItem = 0;
  int32_t stageId = 0;
  std::vector<int64_t> shopItemBought;
  int32_t currentStage = 0;
  int32_t vibration = 0;
  int32_t sound = 0;
  int32_t tutorialPassed = 0;
  int32_t quality = 0;  // graphics quality: 0 auto (low on a software renderer), 1 low, 2 high

  // Balance 0, skin 0 owned and chosen, stage 0, sound and vibration on, tutorial not passed.
  static PlayerPrefsData Defaults();

  const char* TypeName() const override { return kTypeName; }
  void ResolveInitialData() override {}
  nlohmann::ordered_json ToJson() const override;
  // Ranges: currency, idSkinItem and currentStage are not negative (a negative value reads as 0);
  // currency and currentStage are at most kMaxCurrency and kMaxStage (a larger whole number, even
  // one past an int, reads as the largest);
  // vibration, sound, tutorialPassed and the shopItemBought entries are 0 or 1 (any other value
  // reads as 1, on); quality is 0, 1 or 2 (any other value reads as 0, auto).
  std::vector<std::string> FromJson(const nlohmann::ordered_json& json) override;

  // Adds coins (a negative count takes them) with the balance kept within 0..kMaxCurrency.
  void AddCurrency(int64_t coins);
  // The next stage index, kept at most kMaxStage.
  static int32_t NextStage(int32_t stage) { return stage < kMaxStage ? stage + 1 : kMaxStage; }

  bool SameValues(const PlayerPrefsData& other) const;
};

}  // namespace game
