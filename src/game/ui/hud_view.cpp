#include "game/ui/hud_view.h"

#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "game/combat/health_bar_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/world_follower.h"

namespace game {

void HUDView::Inject(engine::di::Container& container) {
  if (auto* players = container.TryResolve<PlayersManager>()) _players = players;
}

void HUDView::OnCreate() {
  if (!_players) return;
  _selection =
      _players->MainPlayerSelectionChanged.Subscribe([this](IPlayerControl* p) { SelectionChanged(p); });
}

void HUDView::SetAlpha(float alpha) {
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = gameObject().AddComponent<engine::ui::CanvasGroup>();
  group->alpha = alpha;
}

void HUDView::SetCharacter(IPlayerControl* character, IActor* actor, engine::GameObject* canvas) {
  playerControl = character;
  playerActor = actor;
  targetCanvas = canvas;
  if (hudEmoji) {
    hudEmoji->_playerActor = actor;
    hudEmoji->_playerControl = character;
  }
}

void HUDView::OnFirstFrame() {
  if (hudEmoji) hudEmoji->Hide();
  if (!playerControl) return;
  hudLocator = playerControl->GetServiceLocator("HUDLocator");
  if (auto* follower = GetComponent<engine::ui::WorldFollower>())
    follower->target = engine::Handle<engine::GameObject>(
        hudLocator ? &hudLocator->gameObject() : &playerControl->transform().gameObject());
  if (healthBarPanel)
    WhileEnabled(playerControl->PlayerAttributeChangedParsedEvent.Subscribe(
        [bar = healthBarPanel](const std::string& name, float oldValue, float newValue) {
          bar->AttributeChangedBar(name, oldValue, newValue);
        }));
  WhileEnabled(playerControl->PlayerDiedEvent.Subscribe([this](IPlayerControl* c) { PlayerDied(c); }));
  if (hudPointer) hudPointer->SetActive(_players && _players->selectedPlayer == playerControl);
}

void HUDView::SelectionChanged(IPlayerControl* selected) {
  if (hudPointer) hudPointer->SetActive(selected == playerControl);
}

void HUDView::PlayerDied(IPlayerControl*) {
  gameObject().SetActive(false);
}

void HUDEmoji::Show() {
  if (_hudObject) _hudObject->SetActive(true);
}

void HUDEmoji::Hide() {
  if (_hudObject) _hudObject->SetActive(false);
}

void HUDEmoji::Face(const std::string& sprite, float time) {
  if (_image && !sprite.empty()) _image->SetSprite(sprite);
  ShowWithTimer(time);
}

void HUDEmoji::ShowWithTimer(float time) {
  StartRoutine(Timer(time));
}

engine::Routine HUDEmoji::Timer(float time) {
  co_await engine::WaitRealSeconds{kShowDelay};
  Show();
  co_await engine::WaitRealSeconds{time};
  Hide();
}

}  // namespace game
