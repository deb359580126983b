#pragma once
// Match sounds on the audio source of their object: the whistle 1.5 s of game time after the intro
// starts (a paused game holds it), and the goal sound on a goal.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class Routine;
}

namespace game {

class CombatController;
class SoccerController;

class WhistleSound : public engine::Component {
 public:
  static constexpr float kDelay = 1.5f;
  void Inject(engine::di::Container& container) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine WhistleAfterDelay();
  CombatController* _combatController = nullptr;
  engine::EventToken _introStarts{};
};

class GoalSound : public engine::Component {
 public:
  void Inject(engine::di::Container& container) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  SoccerController* _soccerController = nullptr;
  engine::EventToken _goal{};
};

}  // namespace game
