#include "game/flow/composition_root.h"

#include <stdexcept>

#include "game/actors/i_player_control.h"
#include "game/actors/player_control.h"
#include "game/actors/players_manager.h"
#include "game/flow/combat_controller.h"
#include "game/flow/flow_control.h"
#include "game/flow/level_island.h"
#include "game/flow/progress_controller.h"
#include "game/soccer/soccer_controller.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/application.h"
#include "platform/core/async_operation.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/di/container.h"
#include "platform/physics/physics.h"

namespace game {

namespace {

template <class T>
T& Need(T* service, const char* what) {
  if (!service) throw std::runtime_error(std::string("CompositionRoot: the combat scene has no ") + what);
  return *service;
}

}  // namespace

void CompositionRoot::Inject(engine::di::Container& container) {
  _progressController = container.Resolve<ProgressController>();
  _flowControl = container.Resolve<FlowControl>();
  _soccerController = container.TryResolve<SoccerController>();
  _combatController = container.TryResolve<CombatController>();
  _playersManager = container.TryResolve<PlayersManager>();
}

void CompositionRoot::OnFirstFrame() {
  engine::Application::SetTargetFrameRate(300);
  LoadLevel();
}

void CompositionRoot::Init() {
  LoadLevel();
}

void CompositionRoot::LoadLevel() {
  StartRoutine(LoadLevelRoutine());
}

void CompositionRoot::UnloadLevel() {
  StartRoutine(UnloadLevelRoutine());
}

std::string CompositionRoot::LevelNameFromPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  static const std::string extension = ".scene";
  for (size_t at; (at = name.find(extension)) != std::string::npos;) name.erase(at, extension.size());
  return name;
}

engine::Routine CompositionRoot::LoadLevelRoutine() {
  engine::Physics::ResetLayerCollisions();  // a switch of the last attempt (a strike's) ends here
  engine::SceneManager& scenes = engine::Engine::Get().scenes();
  const std::string path = _progressController->sceneNameToLoad;
  engine::AsyncOperationPtr op = scenes.LoadSceneAsync(path);
  co_await op;
  co_await engine::EndOfFrame{};

  loadedLevelName = LevelNameFromPath(path);
  ActivateScene(loadedLevelName);

  engine::Scene* level = scenes.GetSceneByName(loadedLevelName);
  LevelIsland* island = nullptr;
  for (engine::GameObject* root : level->GetRootGameObjects())
    if ((island = root->GetComponentInChildren<LevelIsland>(true))) break;
  levelIsland = island;
  if (!island) throw std::runtime_error("The level scene " + path + " has no LevelIsland");

  CombatController& combat = Need(_combatController, "CombatController");
  SoccerController& rules = Need(_soccerController, "SoccerController");
  // The last level's links end here: each level listens once.
  _levelLinks.clear();
  _levelLinks.push_back(rules.Goal.Subscribe([this] { ReportOutcome(true); }));
  _levelLinks.push_back(rules.Defeat.Subscribe([this] { ReportOutcome(false); }));

  co_await engine::NextPhysicsStep{};
  // The in-game interface comes a little after the combat scene: its countdown and whistle listen
  // for the intro's start, so the intro waits for them.
  while (_flowControl->loadingPlayScenes) co_await engine::NextFrame{};

  combat.IntroStarts();
  _levelLinks.push_back(combat.introEnds.Subscribe([this] { OnIntroEnds(); }));

  if (!levelIsland) co_return;  // the level was unloaded meanwhile
  if (!levelIsland->levelExit) throw std::runtime_error("The LevelIsland of " + path + " has no levelExit");
  _levelLinks.push_back(
      levelIsland->levelExit->PlayerEnteredToExit.Subscribe([this] { ReportOutcome(true); }));
}

void CompositionRoot::ReportOutcome(bool won) {
  // The first outcome of the attempt stands: one outcome event, one outro, one end screen.
  if (outcomeReported) return;
  outcomeReported = true;
  CombatController& combat = *_combatController;
  (won ? combat.combatEndsWin : combat.combatEndsLoose).Invoke();
  // After the outro nobody plays any more: the characters under the end screen sleep.
  _levelLinks.push_back(combat.outroEnds.Subscribe([this] { SleepCharacters(); }));
  combat.OutroStarts();
}

void CompositionRoot::SleepCharacters() {
  if (!_playersManager) return;
  for (const auto* side : {&_playersManager->mainPlayer, &_playersManager->enemies})
    for (IPlayerControl* c : *side)
      if (auto* body = dynamic_cast<PlayerControl*>(c)) body->Sleep();
}

void CompositionRoot::OnIntroEnds() {
  CombatController& combat = *_combatController;
  combat.CombatStarts();
  PlayersManager* players = _playersManager;
  if (!players || players->mainPlayer.empty())
    throw std::out_of_range(
        "CompositionRoot: no player-side character at the end of the intro "
        "(PlayersManager.mainPlayer is empty); the camera is not set");
  engine::Transform& target = players->mainPlayer.front()->transform();
  if (!_virtualCamera)
    throw std::runtime_error("CompositionRoot: no play camera (_virtualCamera) is set in the scene");
  _virtualCamera->SetLookAt(&target);
  _virtualCamera->SetFollow(&target);
}

namespace {

// Coroutines of their own, with their arguments copied into the routine: the root that made them
// may be destroyed while they run.
engine::Routine UnloadScene(std::string name) {
  co_await engine::Engine::Get().scenes().UnloadSceneAsync(name);
}

engine::Routine UnloadSceneAndAdvance(std::string name, ProgressController* progress, FlowControl* flow) {
  co_await engine::Engine::Get().scenes().UnloadSceneAsync(name);
  progress->AdvanceLevel();  // application-wide: both outlive every scene
  flow->RunRestartGame();
}

}  // namespace

engine::Routine CompositionRoot::UnloadLevelRoutine() {
  return UnloadScene(loadedLevelName);
}

engine::Routine CompositionRoot::SingleUnloadLevelRoutine() {
  return UnloadSceneAndAdvance(loadedLevelName, _progressController, _flowControl);
}

}  // namespace game
