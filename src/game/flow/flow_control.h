#pragma once
// FlowControl: moves the game between its four fixed scenes (main menu, loading screen, combat
// scene, in-game interface). It lives on an object of its own that survives every scene change, and
// runs its routines on that object, so that unloading the scene of whoever asked does not stop them.
// All loads are additive; StartLoading / FinishLoading tell the loading screen when to show.
// One scene change at a time: a button claims the change with TryBeginSceneChange, and the claim
// lasts until the flow routine it leads to has finished, so a second press starts nothing.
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

  // Claims the next scene change for the caller: false while another one is claimed or running.
  bool TryBeginSceneChange();
  bool sceneChanging() const { return _sceneChanging; }

 private:
  // Marks a flow routine as running for as long as its frame lives (it ends, fails or is stopped).
  struct SceneChange {
    explicit SceneChange(bool& flag) : _flag(flag) { _flag = true; }
    ~SceneChange() { _flag = false; }
    SceneChange(const SceneChange&) = delete;
    SceneChange& operator=(const SceneChange&) = delete;

   private:
    bool& _flag;
  };
  bool _sceneChanging = false;
};

// Makes the loaded scene `name` the active scene; throws std::runtime_error when it is not loaded.
void ActivateScene(const std::string& name);

}  // namespace game
