/*
 * Switches the menu's screens by turning whole objects on and off, and keeps one skin on the
 * stand. The saved skin id is the only source for the choice: OnCreate shows the matching skin,
 * and each save event runs ChangeSkin, which looks the id up again. The skins are expected to
 * exist already in the list; none is created here.
 */
#include "game/ui/main_menu_control.h"

#include "game/actors/game_skin_mesh.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "platform/animation/animator.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"

namespace game {

namespace {

void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

// The new skin's animator continues, layer by layer, the states and times of the old one's.
void ContinueAnimation(GameSkinMesh& from, GameSkinMesh& to) {
  auto* old = from.GetComponentInChildren<engine::animation::Animator>(true);
  auto* fresh = to.GetComponentInChildren<engine::animation::Animator>(true);
  if (!old || !fresh || old == fresh) return;
  // Only layers that both animators have are copied: with 3 layers on the old and 2 on the new,
  // layers 0 and 1 carry over.
  for (int layer = 0; layer < fresh->layerCount() && layer < old->layerCount(); ++layer) {
    engine::animation::AnimatorStateInfo state = old->GetCurrentAnimatorStateInfo(layer);
    fresh->Play(state.name, layer, state.normalizedTime);
    fresh->SetLayerWeight(layer, old->GetLayerWeight(layer));
  }
}

}  // namespace

void MainMenuControl::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
}

// Gives the first listed skin with the saved id, or null when none matches; callers must handle
// null.
GameSkinMesh* MainMenuControl::SavedSkin() const {
  const int64_t id = _gameDataControl->GetPlayerPrefsData().idSkinItem;
  for (GameSkinMesh* skin : _gameSkinMeshes)
    if (skin && skin->id == id) return skin;
  return nullptr;
}

void MainMenuControl::Place(GameSkinMesh& skin) {
  skin.gameObject().SetActive(true);
  if (_characterPivot) skin.transform().SetPosition(_characterPivot->position());
}

void MainMenuControl::OnCreate() {
  // Every skin is hidden first, so whatever was left active in the scene, at most the saved one is
  // showing afterwards.
  for (GameSkinMesh* skin : _gameSkinMeshes)
    if (skin) skin->gameObject().SetActive(false);
  _currentSkin = SavedSkin();
  if (_currentSkin) Place(*_currentSkin);
  // Subscribed after the first skin is placed, so ChangeSkin starts from a known current skin.
  _saved = _gameDataControl->GetPlayerPrefsData().SaveDataEvent.Subscribe([this] { ChangeSkin(); });
  GoToMainMenu();
}

void MainMenuControl::GoToMainMenu() {
  engine::Application::SetScreenState("menu");
  SetActive(camera1, true);
  SetActive(mainMenuUI, true);
  SetActive(camera2, false);
  SetActive(shopUI, false);
}

void MainMenuControl::GoToShop() {
  engine::Application::SetScreenState("shop");
  SetActive(camera1, false);
  SetActive(mainMenuUI, false);
  SetActive(camera2, true);
  SetActive(shopUI, true);
}

void MainMenuControl::GoToSettings() {
  engine::Application::SetScreenState("settings");
  // The cameras are left alone: settings open over the view already in use.
  SetActive(mainMenuUI, false);
  SetActive(settingsUI, true);
}

void MainMenuControl::CloseSettings() {
  engine::Application::SetScreenState("menu");
  SetActive(mainMenuUI, true);
  SetActive(settingsUI, false);
}

void MainMenuControl::ChangeSkin() {
  GameSkinMesh* old = _currentSkin;
  // Hiding comes before placing because a save may leave the skin unchanged. The same object is
  // then switched off and on again; in the other order it would end up hidden.
  if (old) old->gameObject().SetActive(false);
  _currentSkin = SavedSkin();
  // With no match the stand stays empty, and the next skin found has no old animation to continue.
  if (!_currentSkin) return;
  Place(*_currentSkin);
  if (old) ContinueAnimation(*old, *_currentSkin);
}

}  // namespace game
