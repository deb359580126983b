#pragma once
// UIEndScreen: hears the match result once, reports it to analytics and gives a light haptic pulse at
// once; it shows the win title after kWinDelay, so that the goal's celebration (the players, the
// replay cameras) is seen before the panel covers the pitch, or the defeat title a second later.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Routine;
}

namespace game {

class AnalyticsControl;
class CombatController;
class IGameDataControl;
class ProgressController;

class UIEndScreen : public engine::Component {
 public:
  static constexpr float kWinDelay = 1.5f;
  static constexpr float kDefeatDelay = 1.0f;
  engine::GameObject* winTitle = nullptr;
  engine::GameObject* looseTitle = nullptr;
  engine::GameObject* lastChance = nullptr;

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;

 private:
  void OnWin();
  void OnLoose();
  engine::Routine ShowWinTitle();
  engine::Routine ShowDefeatTitle();

  engine::Handle<CombatController> _combatController;  // another scene's: may go first
  IGameDataControl* _gameDataControl = nullptr;
  ProgressController* _progressController = nullptr;
  AnalyticsControl* _analyticsControl = nullptr;
  engine::Subscription _win, _loose;
};

}  // namespace game
