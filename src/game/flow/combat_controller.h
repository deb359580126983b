#pragma once
// CombatController: the clock of one level attempt. A 2 s intro countdown (in scaled time, so a
// time scale of 0 holds it), the start of play, and a 4 s outro once the outcome is known. It
// decides nothing: the composition root starts the intro, sets what its end does, and reports the
// outcome. Its events are the shared signals the interface, sounds and actions react to.
#include "game/soccer/match_ports.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace game {

class IPlayerControl;

enum class CombatState { Intro = 0, Outro = 1, TheFight = 2, End = 3 };

class CombatController : public engine::Component, public ICombatPhase {
 public:
  static constexpr float kIntroSeconds = 2.0f;
  static constexpr float kOutroSeconds = 4.0f;

  engine::Event<> introStarts;
  engine::Event<> introEnds;
  engine::Event<> outroStarts;
  engine::Event<> outroEnds;
  engine::Event<> combatEndsWin;
  engine::Event<> combatEndsLoose;
  engine::Event<float> combatIntroTimeChanged;  // seconds left of the intro
  CombatState state = CombatState::Intro;
  bool allSpawnReleased = false;
  bool allEnemiesDied = false;

  void IntroStarts();
  void IntroEnds() { introEnds.Invoke(); }
  void CombatIntroTimeChanged(float seconds) { combatIntroTimeChanged.Invoke(seconds); }
  void CombatStarts();
  void CombatEnds() { combatEnds.Invoke(); }
  void CombatEndsWin() { combatEndsWin.Invoke(); }
  void CombatEndsLoose() { combatEndsLoose.Invoke(); }
  void MainPlayerDied(IPlayerControl* character);
  void AllEnemiesDied() { allEnemiesDied = true; }
  void AllSpawnsReleased() { allSpawnReleased = true; }
  void PlayerEnteredToExit() {}
  void OutroStarts();
  void OutroEnds() { outroEnds.Invoke(); }

 private:
  engine::Routine IntroRoutine();
  engine::Routine OutroRoutine();
};

}  // namespace game
