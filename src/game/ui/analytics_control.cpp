#include "game/ui/analytics_control.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/platform_services.h"

namespace game {

using engine::IAnalyticsService;
using engine::PlatformServices;

namespace {

// A build without an analytics service reports nothing; the game plays on the same.
void Report(void (IAnalyticsService::*event)(int), int levelNumber) {
  if (PlatformServices::HasAnalytics()) (PlatformServices::analytics().*event)(levelNumber);
}

}  // namespace

void AnalyticsControl::OnCreate() {
  if (PlatformServices::HasAnalytics()) PlatformServices::analytics().Initialize();
}

int AnalyticsControl::GetIncrementedLevelNumber(int stage, int level) {
  // In 64 bits and held within an int: a stage index near the top of its range must not wrap.
  const int n = int(std::clamp<int64_t>(int64_t(stage) * 3 + level + 1, 0, std::numeric_limits<int>::max()));
  engine::Debug::Log(engine::Format("Stage: {0}, Level: {1} Inc: {2}", stage + 1, level + 1, n));
  return n;
}

void AnalyticsControl::level_start(int stage, int level) {
  Report(&IAnalyticsService::LevelStart, GetIncrementedLevelNumber(stage, level));
}
void AnalyticsControl::level_complete(int stage, int level) {
  Report(&IAnalyticsService::LevelComplete, GetIncrementedLevelNumber(stage, level));
}
void AnalyticsControl::level_fail(int stage, int level) {
  Report(&IAnalyticsService::LevelFail, GetIncrementedLevelNumber(stage, level));
}
void AnalyticsControl::level_reset(int stage, int level) {
  Report(&IAnalyticsService::LevelReset, GetIncrementedLevelNumber(stage, level));
}
void AnalyticsControl::level_replay(int, int) {}
void AnalyticsControl::item_bought(long long itemId) {
  if (PlatformServices::HasAnalytics())
    PlatformServices::analytics().CustomEvent("item_bought", std::to_string(itemId));
}

}  // namespace game
