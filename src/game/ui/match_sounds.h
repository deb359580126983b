#pragma once
// Match sounds on the audio source of their object: the whistle 1.5 s of game time after the intro
// starts (a paused game holds it), and the goal sound on a goal. The match's controllers may be
// unloaded first, so they are held by handle.
#include "game/ui/match_hud.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Routine;
}

namespace game {

class SoccerController;

class WhistleSound : public CombatListener {
 public:
  static constexpr float kDelay = 1.5f;

 protected:
  void Subscribe(CombatController& combat) override;

 private:
  engine::Routine WhistleAfterDelay();
};

class GoalSound : public engine::Component {
 public:
  void Inject(engine::di::Container& container) override;
  void OnEnable() override;

 private:
  engine::Handle<SoccerController> _soccerController;
};

}  // namespace game
