/*
 * Ties one overhead display to one character and keeps its marker, bar and bubble in step with
 * events. SetCharacter has to come before the first frame, because OnFirstFrame reads the
 * character to place the display and to subscribe to its health and death. Selection and shot are
 * listened to from OnCreate and held in members. The marker depends on two things together: who is
 * selected, and whether the shot has begun.
 */
#include "game/ui/hud_view.h"

#include "game/actors/i_player_control.h"
#include "game/actors/kit_colours.h"
#include "game/actors/players_manager.h"
#include "game/combat/abstract_bar.h"
#include "game/combat/health_bar_control.h"
#include "game/combat/health_bar_panel.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/world_follower.h"

namespace game {

void HUDView::Inject(engine::di::Container& container) {
  // Both services are optional: without a players manager the marker stays hidden, and without the
  // soccer rules no shot ever hides it.
  if (auto* players = container.TryResolve<PlayersManager>()) _players = players;
  if (auto* rules = container.TryResolve<SoccerController>()) _rules = rules;
}

void HUDView::OnCreate() {
  if (_players)
    _selection =
        _players->MainPlayerSelectionChanged.Subscribe([this](IPlayerControl* p) { SelectionChanged(p); });
  // Once the attack turns into a shot the marker has done its work; it would sit over the goal the
  // camera now looks at.
  if (_rules) _shot = _rules->OnSoccerStrikeEvent.Subscribe([this] { OnShot(); });
}

void HUDView::OnShot() {
  // The flag outlives this event, so a later selection change, or a first frame that comes after
  // the shot, cannot bring the marker back.
  _shotBegun = true;
  if (hudPointer) hudPointer->SetActive(false);
}

// Needs a character: playerControl is used unchecked, and OnFirstFrame calls this only after its
// own null test.
void HUDView::TintHealthBar() {
  HealthBarControl* control = healthBarPanel ? healthBarPanel->healthBar : nullptr;
  AbstractBar* fill = control ? control->healthBar : nullptr;
  auto* image = fill ? fill->GetComponent<engine::ui::Image>() : nullptr;
  auto* kit = playerControl->transform().gameObject().GetComponentInChildren<KitColours>(true);
  if (!image || !kit) return;
  // Only red, green and blue come from the shirt. The image keeps its own alpha, so tinting does
  // not reveal a bar that is faded out.
  image->color = engine::ui::Color(kit->shirt.r, kit->shirt.g, kit->shirt.b, image->color.a);
}

void HUDView::SetAlpha(float alpha) {
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  // The group is added on first use and found again by later calls.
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
  // Done ahead of the null test so that the bubble starts hidden even when no character was set.
  if (hudEmoji) hudEmoji->Hide();
  if (!playerControl) return;
  hudLocator = playerControl->GetServiceLocator("HUDLocator");
  // A character without a locator is followed by its own object instead.
  if (auto* follower = GetComponent<engine::ui::WorldFollower>())
    follower->target = engine::Handle<engine::GameObject>(
        hudLocator ? &hudLocator->gameObject() : &playerControl->transform().gameObject());
  if (healthBarPanel)
    WhileEnabled(playerControl->PlayerAttributeChangedParsedEvent.Subscribe(
        [bar = healthBarPanel](const std::string& name, float oldValue, float newValue) {
          bar->AttributeChangedBar(name, oldValue, newValue);
        }));
  WhileEnabled(playerControl->PlayerDiedEvent.Subscribe([this](IPlayerControl* c) { PlayerDied(c); }));
  TintHealthBar();
  // The selection may have been made before this view could match it to its character, so the
  // marker is set from the current state and not left to the next event.
  if (hudPointer) hudPointer->SetActive(!_shotBegun && _players && _players->selectedPlayer == playerControl);
}

void HUDView::SelectionChanged(IPlayerControl* selected) {
  if (hudPointer) hudPointer->SetActive(!_shotBegun && selected == playerControl);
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
  // An empty sprite name keeps the picture already there, and the bubble is still shown.
  if (_image && !sprite.empty()) _image->SetSprite(sprite);
  ShowWithTimer(time);
}

void HUDEmoji::ShowWithTimer(float time) {
  StartRoutine(Timer(time));
}

engine::Routine HUDEmoji::Timer(float time) {
  // Both waits run in real time, one after the other: with a time of 1, the bubble appears at 0.2
  // s and goes at 1.2 s.
  co_await engine::WaitRealSeconds{kShowDelay};
  Show();
  co_await engine::WaitRealSeconds{time};
  Hide();
}

}  // namespace game
