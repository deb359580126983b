#pragma once
// The analytics service: level progression by level number, and custom events.
#include <string>

namespace engine {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void Initialize() = 0;
  virtual void LevelStart(int level) = 0;
  virtual void LevelComplete(int level) = 0;
  virtual void LevelFail(int level) = 0;
  virtual void LevelReset(int level) = 0;
  virtual void CustomEvent(const std::string& name, const std::string& value) = 0;
};

}  // namespace engine
