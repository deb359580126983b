#pragma once
// UITutorial: the hints of the first levels, shown while the saved record's tutorialPassed is 0. A
// pulsing tap hand when play starts and whenever the side regains the ball after losing it, and a
// strike hint while the shot is aimed. TutorialControl only declares the two hint events.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Tween;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class CombatController;
class IGameDataControl;
class IPlayerControl;
class ISoccerBall;
class SoccerController;

class UITutorial : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.4f;
  engine::GameObject* _composition = nullptr;
  engine::GameObject* _loopImage = nullptr;
  engine::ui::Image* _tapImage = nullptr;
  engine::ui::Button* _button = nullptr;
  std::shared_ptr<engine::Tween> twiner;
  int i = 0;  // how often the side lost the ball
  bool subscribed = false;

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;

  void Disable();
  void ShowPassHint();
  void ShowStrikeHint();

 private:
  bool Active() const;
  void SubscribeToBall(ISoccerBall& ball);
  void OnBallLost();

  engine::Handle<CombatController> _combatController;
  engine::Handle<SoccerController> _soccerController;
  IGameDataControl* _gameDataControl = nullptr;
};

class TutorialControl : public engine::Component {
 public:
  engine::Event<> ShowPassTutorialEvent;
  engine::Event<> ShowShotTutorialEvent;
};

}  // namespace game
