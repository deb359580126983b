#pragma once
// IAnalytics: level progress and purchases as the flow and the screens report them. Levels are
// given as a 0-based stage and level (three levels a stage). The interface's analytics control
// implements it; the application installer binds it.
namespace game {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void level_start(int stage, int level) = 0;
  virtual void level_complete(int stage, int level) = 0;
  virtual void level_fail(int stage, int level) = 0;
  virtual void level_reset(int stage, int level) = 0;
  virtual void level_replay(int stage, int level) = 0;
  virtual void item_bought(long long itemId) = 0;
};

}  // namespace game
