#pragma once
// FlowControl: moves the game between its four fixed scenes (main menu, loading screen, combat
// scene, in-game interface). It lives on an object of its own that survives every scene change, and
// runs its routines on that object, so that unloading the scene of whoever asked does not stop them.
// All loads are additive; StartLoading / FinishLoading tell the loading screen when to show.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace game {

class FlowControl : public engine::Component {
 public:
  std::string mainMenuScene = "MainMenu";
  std::string combatScene = "CombatScene";
  std::string loadingScene = "LoadingScene";
  std::string inGameGUIScene = "InGameGUI";
  engine::Event<> StartLoading;
  engine::Event<> FinishLoading;
  bool loadingScreenLoaded = false;
  // From the start of a combat scene's load until the in-game interface that goes with it is
  // loaded: the composition root holds the intro until then, so that the interface's countdown and
  // whistle hear it start.
  bool loadingPlayScenes = false;

  void OnFirstFrame() override;

  void RunGameLoadingProcess();
  void RunGameStartProcess();
  void RunRestartGame();
  void RunGameOverProcess();

  engine::Routine GameLoadingProcess();  // the menu, from a boot scene
  engine::Routine GameStartProcess();    // main menu -> play
  engine::Routine RestartGameProcess();  // restart the attempt, or the next level
  engine::Routine GameOverProcess();     // back to the main menu
};

// Makes the loaded scene `name` the active scene; throws std::runtime_error when it is not loaded.
void ActivateScene(const std::string& name);

}  // namespace game
