#pragma once
// AnalyticsControl: reports level progress and purchases to the platform's analytics service.
// Levels are reported by number: stage * 3 + level + 1 (0-based stage and level, three per stage).
// Without an analytics service nothing is reported.
#include <string>

#include "game/flow/i_analytics.h"
#include "platform/core/component.h"

namespace game {

class AnalyticsControl : public engine::Component, public IAnalytics {
 public:
  const std::string itemBought = "ItemBought";
  const std::string levelComplete = "LevelComplete";
  const std::string levelFail = "LevelFail";
  const std::string levelReplay = "LevelReplay";
  const std::string levelStart = "LevelStart";
  const std::string levelReset = "LevelReset";
  const std::string aTag = "ANALYTICS";

  // Initialises the analytics service.
  void OnCreate() override;

  void level_start(int stage, int level) override;
  void level_complete(int stage, int level) override;
  void level_fail(int stage, int level) override;
  void level_reset(int stage, int level) override;
  void level_replay(int stage, int level) override;  // reports nothing
  void item_bought(long long itemId) override;

  // stage * 3 + level + 1, with the log line "Stage: {0}, Level: {1} Inc: {2}".
  static int GetIncrementedLevelNumber(int stage, int level);
};

}  // namespace game
