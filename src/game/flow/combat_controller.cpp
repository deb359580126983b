/*
 * Raises the phase events of one attempt and times the intro and the outro with routines. Both
 * starts set the screen state, raise their event, store the new state and then start the routine
 * that later raises the matching end event. CombatStarts has no routine, so play lasts until
 * someone calls OutroStarts.
 */
#include "game/flow/combat_controller.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace game {

void CombatController::IntroStarts() {
  engine::Debug::Log("Intro starts");
  engine::Application::SetScreenState("intro");
  introStarts.Invoke();
  state = CombatState::Intro;
  StartRoutine(IntroRoutine());
}

void CombatController::CombatStarts() {
  engine::Application::SetScreenState("play");
  combatStarts.Invoke();
  state = CombatState::TheFight;
}

// Raises the two events only: state stays as it was and no outro starts from here.
void CombatController::MainPlayerDied(IPlayerControl*) {
  combatEnds.Invoke();
  combatEndsLoose.Invoke();
}

void CombatController::OutroStarts() {
  engine::Debug::Log("Outro starts");
  engine::Application::SetScreenState("outro");
  outroStarts.Invoke();
  state = CombatState::Outro;
  StartRoutine(OutroRoutine());
}

// Counts down by the scaled frame time; the last value reported is at or below 0 and introEnds
// follows one frame later.
engine::Routine CombatController::IntroRoutine() {
  float t = kIntroSeconds;
  CombatIntroTimeChanged(t);
  co_await engine::NextFrame{};
  for (;;) {
    // With frames of 0.75 s the reports run 2, 1.25, 0.5, -0.25, so listeners must accept a value
    // below 0.
    if (t > 0.0f) {
      t -= engine::Time::deltaTime();
      CombatIntroTimeChanged(t);
      co_await engine::NextFrame{};
    } else {
      engine::Debug::Log("Intro ends");
      IntroEnds();
      co_return;
    }
  }
}

engine::Routine CombatController::OutroRoutine() {
  co_await engine::WaitSeconds{kOutroSeconds};
  engine::Debug::Log("Outro ends");
  OutroEnds();
}

}  // namespace game
