/*
 * Lets a tap switch control to another footballer while the `enable` flag is set. The start of
 * combat sets the flag; the end of combat, the start of a strike or a new NPC owner of the ball
 * clears it.
 */
#include "game/input/ui_tap_button.h"

#include "game/actors/players_manager.h"
#include "game/input/play_input_gate.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/match_ports.h"
#include "game/soccer/soccer_controller.h"
#include "platform/di/container.h"

namespace game {

void UITapButton::Inject(engine::di::Container& container) {
  _combatController = container.TryResolve<ICombatPhase>();
  _soccerController = engine::Handle<SoccerController>(container.TryResolve<SoccerController>());
  _playersManager = container.TryResolve<PlayersManager>();
}

void UITapButton::OnEnable() {
  ICombatPhase* combat = _combatController.get();
  if (!combat) return;
  WhileEnabled(combat->combatStarts.Subscribe([this] {
    enable = true;
    WatchBall();
  }));
  WhileEnabled(combat->combatEnds.Subscribe([this] { enable = false; }));
}

void UITapButton::OnFirstFrame() {
  // This subscription is held in a member, not through WhileEnabled, so disabling the button does
  // not end it.
  if (SoccerController* rules = _soccerController.get())
    _strikeStarted = rules->StrikeStartedEvent.Subscribe([this] { enable = false; });
  WatchBall();
}

// Called on the first frame and at each combat start, because the controller's ball may be missing
// or replaced; a ball already watched is not subscribed to again.
void UITapButton::WatchBall() {
  SoccerController* rules = _soccerController.get();
  ISoccerBall* ball = rules ? rules->soccerBall() : nullptr;
  if (!ball || _watchedBall.get() == ball) return;
  _watchedBall = engine::Handle<ISoccerBall>(ball);
  // Reassigning leaves the ball watched before.
  _npcOwner = ball->GetNewNPCOwner.Subscribe([this](IPlayerControl*) { enable = false; });
}

void UITapButton::OnPointerDown() {
  SoccerController* rules = _soccerController.get();
  if (!enable || !rules || !PlayInputOpen()) return;
  ISoccerBall* ball = rules->soccerBall();
  // A tap does nothing while the ball has no owner.
  if (!ball || !ball->owner()) return;
  PlayersManager* players = _playersManager ? _playersManager : PlayersManager::Instance();
  if (!players) return;
  // Takes the first footballer in the list who is not selected: with two, taps alternate between
  // them; if the only one is already selected, nothing changes.
  for (IPlayerControl* footballer : players->mainPlayer) {
    if (footballer == players->selectedPlayer) continue;
    players->ChangeSelection(footballer);
    return;
  }
}

}  // namespace game
