#pragma once
// The match's texts: the intro countdown ("2", "1", " ", a second each of game time), the title
// shown for 1.5 s when play starts, and the coin counter shown while the match runs.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Routine;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace game {

class CombatController;

// Listens to the match controller's events while enabled. The controller belongs to the combat
// scene, which may be unloaded first, so it is held by handle.
class CombatListener : public engine::Component {
 public:
  void Inject(engine::di::Container& container) override;
  void OnEnable() override;

 protected:
  virtual void Subscribe(CombatController& combat) = 0;
  // Listens until the component is disabled.
  void Listen(engine::Event<>& event, std::function<void()> handler);
  engine::Handle<CombatController> _combatController;
};

class UICountDownTimer : public CombatListener {
 public:
  engine::ui::Label* textField = nullptr;
  const char* digits[3] = {"2", "1", " "};

 protected:
  void Subscribe(CombatController& combat) override;

 private:
  engine::Routine CountDown();
};

class UIBattlerTitle : public CombatListener {
 public:
  static constexpr float kShowSeconds = 1.5f;
  engine::GameObject* textField = nullptr;

 protected:
  void Subscribe(CombatController& combat) override;

 private:
  engine::Routine ShowTitle();
};

class UICoinsCounter : public CombatListener {
 public:
  engine::ui::Label* coinsCounter = nullptr;
  engine::ui::Image* coinsImage = nullptr;
  void OnCreate() override;

 protected:
  void Subscribe(CombatController& combat) override;

 private:
  void SetShown(bool shown);
};

}  // namespace game
