#pragma once
// MainMenuControl: the main menu's screens (menu, shop, settings) with their two camera views, and
// the character stand that wears the chosen skin. A save of the record re-shows the saved skin; a
// new skin takes over the old one's animation states and times, so the idle goes on unbroken.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class GameSkinMesh;
class IGameDataControl;

class MainMenuControl : public engine::Component {
 public:
  engine::GameObject* camera1 = nullptr;  // the menu view
  engine::GameObject* camera2 = nullptr;  // the shop view
  engine::GameObject* shopUI = nullptr;
  engine::GameObject* mainMenuUI = nullptr;
  engine::GameObject* settingsUI = nullptr;
  std::vector<GameSkinMesh*> _gameSkinMeshes;
  engine::Transform* _characterPivot = nullptr;
  GameSkinMesh* _currentSkin = nullptr;

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;

  void GoToMainMenu();
  void GoToShop();
  void GoToSettings();
  void CloseSettings();
  void ChangeSkin();

 private:
  GameSkinMesh* SavedSkin() const;
  void Place(GameSkinMesh& skin);
  IGameDataControl* _gameDataControl = nullptr;
  engine::Subscription _saved;
};

}  // namespace game
