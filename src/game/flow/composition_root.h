#pragma once
// CompositionRoot: puts one level attempt together. When the combat scene starts it loads the level
// scene the progression chose, makes it active, finds its LevelIsland, turns the first of the match
// rules' Goal and Defeat (and the level exit) into a win or a loss of the CombatController, starts the intro
// and, when the intro ends, points the play camera at the first player-side character. It also
// unloads the level again, alone or followed by advancing the progression and restarting.
#include <memory>
#include <string>
#include <vector>

#include "game/actors/i_overhead_displays.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/subscription.h"

namespace engine {
class Prefab;
class VirtualCamera;
}  // namespace engine

namespace game {

class ProgressController;
class SoccerController;
class CombatController;
class FlowControl;
class PlayersManager;
class LevelIsland;

class CompositionRoot : public engine::Component, public IOverheadDisplays {
 public:
  std::shared_ptr<const engine::Prefab> HUDComposition;  // a character's overhead display
  engine::GameObject* HUDCanvasComposition = nullptr;    // the canvas those displays go under
  engine::VirtualCamera* _virtualCamera = nullptr;       // the play camera; set in the scene
  engine::Handle<LevelIsland> levelIsland;               // in the level scene: empty once it is unloaded
  std::string loadedLevelName;
  bool outcomeReported = false;  // the attempt's win or loss has been raised

  std::shared_ptr<const engine::Prefab> OverheadDisplayTemplate() const override { return HUDComposition; }
  engine::GameObject* OverheadDisplayCanvas() const override { return HUDCanvasComposition; }

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;

  // Init and the first frame both load the level through LoadLevel.
  void Init();
  void LoadLevel();
  void UnloadLevel();
  // Callers start these on their own objects. Both take what they need when made, so they go on
  // safely once the combat scene (and this root) is gone.
  engine::Routine UnloadLevelRoutine();
  engine::Routine SingleUnloadLevelRoutine();
  LevelIsland* GetLevelIsland() const { return levelIsland.get(); }

  // "Scenes/Levels/Level_1/Level_1_2.scene" -> "Level_1_2": the last path piece without the scene
  // file extension.
  static std::string LevelNameFromPath(const std::string& path);

 private:
  engine::Routine LoadLevelRoutine();
  void OnIntroEnds();
  void SleepCharacters();
  // A win or a loss: its event first, then the outro; later reports change nothing.
  void ReportOutcome(bool won);

  // What this root listens to in the match and the level: the outcomes and the end of the intro.
  std::vector<engine::Subscription> _levelLinks;

  ProgressController* _progressController = nullptr;
  SoccerController* _soccerController = nullptr;
  CombatController* _combatController = nullptr;
  FlowControl* _flowControl = nullptr;
  PlayersManager* _playersManager = nullptr;
};

}  // namespace game
