/*
 * Moves the game between its menu, loading, combat and in-game interface scenes. Each Run method
 * starts a routine and does not wait for it to finish; the routine then loads, activates and
 * unloads scenes one step at a time. The loading scene stays loaded from the first game start
 * until game over, which lets restart and game over switch to it before they unload combat.
 */
#include "soccer/flow/flow_control.h"

#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/engine.h"

namespace game {

using engine::AsyncOperationPtr;
using engine::EndOfFrame;

namespace {

engine::SceneManager& Scenes() {
  return engine::Engine::Get().scenes();
}

}  // namespace

// Throws when the scene is not loaded, so the routines wait for a load to finish before calling
// this.
void ActivateScene(const std::string& name) {
  if (!Scenes().SetActiveScene(name))
    throw std::runtime_error("Cannot make '" + name + "' the active scene: it is not loaded");
}

void FlowControl::OnStart() {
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

// In the routines below "co_await op; co_await EndOfFrame{}" is a wait: the operation is polled once
// per frame, and once done the routine goes on at the end of that frame.

engine::Routine FlowControl::GameLoadingProcess() {
  AsyncOperationPtr op = Scenes().LoadSceneAsync(mainMenuScene);
  // Activation is held back until progress reaches 0.9; the loop polls once per frame and sees
  // completion in a later pass.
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
  AsyncOperationPtr op;
  // A loading scene left from an earlier start is reused, not loaded a second time.
  if (!loadingScreenLoaded) {
    op = Scenes().LoadSceneAsync(loadingScene);
    co_await op;
    co_await EndOfFrame{};
    loadingScreenLoaded = true;
  }
  StartLoading.Invoke();
  op = Scenes().LoadSceneAsync(combatScene);
  co_await op;
  co_await EndOfFrame{};
  // Combat becomes the active scene before the menu is unloaded, so the scene being removed is not
  // the active one.
  ActivateScene(combatScene);
  op = Scenes().LoadSceneAsync(inGameGUIScene);
  co_await op;
  co_await EndOfFrame{};
  op = Scenes().UnloadSceneAsync(mainMenuScene);
  co_await op;
  co_await EndOfFrame{};
  FinishLoading.Invoke();
}

engine::Routine FlowControl::RestartGameProcess() {
  // The loading scene takes over first because combat is about to go; it must still be loaded from
  // the game start, or this throws.
  ActivateScene(loadingScene);
  StartLoading.Invoke();
  AsyncOperationPtr op = Scenes().UnloadSceneAsync(combatScene);
  co_await op;
  co_await EndOfFrame{};
  op = Scenes().UnloadSceneAsync(inGameGUIScene);
  co_await op;
  co_await EndOfFrame{};
  op = Scenes().LoadSceneAsync(combatScene);
  co_await op;
  co_await EndOfFrame{};
  ActivateScene(combatScene);
  op = Scenes().LoadSceneAsync(inGameGUIScene);
  co_await op;
  FinishLoading.Invoke();
  co_await EndOfFrame{};
}

engine::Routine FlowControl::GameOverProcess() {
  ActivateScene(loadingScene);
  AsyncOperationPtr op = Scenes().UnloadSceneAsync(combatScene);
  co_await op;
  co_await EndOfFrame{};
  op = Scenes().UnloadSceneAsync(inGameGUIScene);
  co_await op;
  co_await EndOfFrame{};
  op = Scenes().LoadSceneAsync(mainMenuScene);
  co_await op;
  co_await engine::WaitSeconds{0};
  ActivateScene(mainMenuScene);
  op = Scenes().UnloadSceneAsync(loadingScene);
  co_await op;
  // Cleared so that the next game start loads the loading scene again.
  loadingScreenLoaded = false;
  co_await EndOfFrame{};
}

}  // namespace game
