#pragma once
// The last-chance screen shown after a defeat: a 10-second revive ring counted in real time (the
// game may be slowed or paused), after which the lose screen replaces it, and a "no thanks" button
// that appears after 2 s of game time.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

namespace game {

class UILastChance : public engine::Component {
 public:
  engine::GameObject* looseScreen = nullptr;
  void ShowLoose();
};

class UIReviveTimer : public engine::Component {
 public:
  engine::ui::Image* fillImage = nullptr;
  engine::ui::Label* progress = nullptr;
  float timeout = 10.0f;
  UILastChance* _uiLastChance = nullptr;
  float t = 0.0f;
  engine::Event<> timerEnded;

  void OnEnable() override;
  void OnUpdate() override;

 private:
  bool _isEnabled = true;
};

class UINoThanksLastChance : public engine::Component {
 public:
  static constexpr float kDelay = 2.0f;
  engine::GameObject* _textLabel = nullptr;
  engine::ui::Button* _button = nullptr;
  float t = 0.0f;
  bool show = false;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetShown(bool shown);
};

}  // namespace game
