#pragma once
// The match's pause button and pause screen. The button is unusable during the intro, usable in
// play and gone from the outro on; it freezes the game and shows the screen. The screen's resume
// button brings the time back and releases the input a moment later (0.1 s of game time), so the
// tap that resumed does not also pass the ball.
// While the button is usable, the match also pauses when the game loses the player's attention
// (focus gone, the window or page hidden), and the back key (Escape) opens and closes the screen.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class CombatController;
class FlowControl;
class InputManager;

class UIExitButton : public engine::Component {
 public:
  engine::GameObject* pauseScreen = nullptr;
  engine::ui::Image* _image = nullptr;

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnPointerDown();

 private:
  void SetUsable(bool usable);
  engine::Handle<CombatController> _combatController;
  FlowControl* _flowControl = nullptr;  // application-wide
  engine::Subscription _outroStarts, _combatStarts;
  bool _usable = false;
};

class UIPauseScreen : public engine::Component {
 public:
  engine::ui::Button* _no = nullptr;  // resume

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;
  void Resume();

 private:
  engine::Handle<CombatController> _combatController;
  engine::Handle<InputManager> _inputManager;
  engine::Subscription _outroStarts, _resume;
};

}  // namespace game
