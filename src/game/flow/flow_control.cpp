/*
 * Runs each move between the fixed scenes as one routine that loads, activates and unloads in a
 * set order, waiting for each step before the next. The routines share two flags that outlast
 * them: _sceneChanging, which blocks a second claim, and loadingScreenLoaded, which tells a new
 * start whether the loading scene is still there.
 */
#include "game/flow/flow_control.h"

#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/async_operation.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace game {

using engine::AsyncOperationPtr;
using engine::EndOfFrame;

namespace {

engine::SceneManager& Scenes() {
  return engine::Engine::Get().scenes();
}

// A wait of the flow: polls the operation once per frame and, once it is done, goes on at the end of
// that frame. (Run as a child routine, which hands back to its caller in the same phase.)
engine::Routine Done(AsyncOperationPtr op) {
  co_await op;
  co_await EndOfFrame{};
}

}  // namespace

void ActivateScene(const std::string& name) {
  if (!Scenes().SetActiveScene(name))
    throw std::runtime_error("Cannot make '" + name + "' the active scene: it is not loaded");
}

void FlowControl::OnFirstFrame() {
  engine::Application::SetTargetFrameRate(300);
}

void FlowControl::RunGameLoadingProcess() {
  StartRoutine(GameLoadingProcess());
}
void FlowControl::RunGameStartProcess() {
  StartRoutine(GameStartProcess());
}
void FlowControl::RunRestartGame() {
  StartRoutine(RestartGameProcess());
}
void FlowControl::RunGameOverProcess() {
  StartRoutine(GameOverProcess());
}

// Only the end of a routine holding a SceneChange clears the flag, so a successful claim must lead
// to a start, restart or game over. GameLoadingProcess holds none.
bool FlowControl::TryBeginSceneChange() {
  if (_sceneChanging) return false;
  _sceneChanging = true;
  return true;
}

engine::Routine FlowControl::GameLoadingProcess() {
  AsyncOperationPtr op = Scenes().LoadSceneAsync(mainMenuScene);
  // Activation is held back until progress reaches 0.9. The loop then releases it and looks for
  // isDone from the next frame on.
  op->allowSceneActivation = false;
  for (;;) {
    if (op->isDone()) {
      ActivateScene(mainMenuScene);
      co_await EndOfFrame{};
      co_return;
    }
    if (op->progress() >= 0.9f) op->allowSceneActivation = true;
    co_await engine::NextFrame{};
  }
}

engine::Routine FlowControl::GameStartProcess() {
  // Sets the flag itself, so a run started without a claim also blocks later claims.
  const SceneChange running(_sceneChanging);
  engine::Application::SetScreenState("loading");
  // A restart leaves the loading scene in place, so only the first start, or one after
  // GameOverProcess, loads it.
  if (!loadingScreenLoaded) {
    co_await Done(Scenes().LoadSceneAsync(loadingScene));
    loadingScreenLoaded = true;
  }
  StartLoading.Invoke();
  // Must be set before the combat scene loads, because that scene's CompositionRoot checks it
  // before starting the intro.
  loadingPlayScenes = true;
  co_await Done(Scenes().LoadSceneAsync(combatScene));
  ActivateScene(combatScene);
  co_await Done(Scenes().LoadSceneAsync(inGameGUIScene));
  loadingPlayScenes = false;
  co_await Done(Scenes().UnloadSceneAsync(mainMenuScene));
  FinishLoading.Invoke();
}

engine::Routine FlowControl::RestartGameProcess() {
  const SceneChange running(_sceneChanging);
  engine::Application::SetScreenState("loading");
  // Gives the active role to a scene that stays loaded through the unloads below. It throws if the
  // loading scene is absent, so GameStartProcess must have run before. The level scene is not
  // unloaded here; UnloadSceneAndAdvance does that before it asks for the restart.
  ActivateScene(loadingScene);
  StartLoading.Invoke();
  co_await Done(Scenes().UnloadSceneAsync(combatScene));
  co_await Done(Scenes().UnloadSceneAsync(inGameGUIScene));
  loadingPlayScenes = true;
  co_await Done(Scenes().LoadSceneAsync(combatScene));
  ActivateScene(combatScene);
  // Awaited without Done, so the flag drops and FinishLoading is raised before the end-of-frame
  // wait, not after it as in GameStartProcess.
  co_await Scenes().LoadSceneAsync(inGameGUIScene);
  loadingPlayScenes = false;
  FinishLoading.Invoke();
  co_await EndOfFrame{};
}

engine::Routine FlowControl::GameOverProcess() {
  const SceneChange running(_sceneChanging);
  engine::Application::SetScreenState("loading");
  ActivateScene(loadingScene);
  co_await Done(Scenes().UnloadSceneAsync(combatScene));
  co_await Done(Scenes().UnloadSceneAsync(inGameGUIScene));
  co_await Scenes().LoadSceneAsync(mainMenuScene);
  co_await engine::WaitSeconds{0};
  ActivateScene(mainMenuScene);
  co_await Scenes().UnloadSceneAsync(loadingScene);
  // Makes the next GameStartProcess load the loading scene again.
  loadingScreenLoaded = false;
  co_await EndOfFrame{};
}

}  // namespace game
