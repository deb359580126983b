/*
 * Shows the pass and strike hints until the record says the tutorial is passed. Combat and strike
 * events, subscribed on the first frame, show a hint or hide them all. The ball is watched
 * separately: OnUpdate polls until the controller has one, then SubscribeToBall follows its owner.
 * The counter i, raised at each loss of the ball, decides whether a player's getting the ball
 * shows the pass hint.
 */
#include "game/ui/tutorial.h"

#include "game/flow/combat_controller.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

namespace {

void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void UITutorial::Inject(engine::di::Container& container) {
  _combatController = container.Resolve<CombatController>();
  _soccerController = container.Resolve<SoccerController>();
  _gameDataControl = container.Resolve<IGameDataControl>();
}

bool UITutorial::Active() const {
  return _gameDataControl->GetPlayerPrefsData().tutorialPassed == 0;
}

void UITutorial::OnCreate() {
  i = 0;
  Disable();
}

void UITutorial::OnFirstFrame() {
  // With the tutorial already passed nothing is subscribed, so no hint is ever triggered.
  if (!Active()) return;
  WhileEnabled(_combatController->combatStarts.Subscribe([this] { ShowPassHint(); }));
  WhileEnabled(_combatController->combatEnds.Subscribe([this] { Disable(); }));
  WhileEnabled(_soccerController->StrikeStartedEvent.Subscribe([this] { ShowStrikeHint(); }));
  WhileEnabled(_soccerController->OnSoccerStrikeEvent.Subscribe([this] { Disable(); }));
}

void UITutorial::OnUpdate() {
  // The cheap flag is tested first, as this runs every frame; it also prevents a second set of
  // subscriptions to the ball.
  if (subscribed || !_soccerController || !Active()) return;
  if (ISoccerBall* ball = _soccerController->soccerBall()) SubscribeToBall(*ball);
}

void UITutorial::SubscribeToBall(ISoccerBall& ball) {
  WhileEnabled(ball.LostOwner.Subscribe([this] { OnBallLost(); }));
  WhileEnabled(ball.GetNewNPCOwner.Subscribe([this](IPlayerControl*) { OnBallLost(); }));
  WhileEnabled(ball.GetNewPlayerOwner.Subscribe([this](IPlayerControl*) {
    // While i is 0 the ball has not been lost yet, and the hint is left to the start of combat.
    // After a loss, getting the ball back shows it again.
    if (i > 0) ShowPassHint();
  }));
  subscribed = true;
}

// Serves both a ball without an owner and one taken by an NPC. A single loss may count twice,
// which is harmless because i is only compared with 0.
void UITutorial::OnBallLost() {
  ++i;
  Disable();
}

void UITutorial::Disable() {
  SetActive(_composition, false);
  SetActive(_loopImage, false);
  if (_tapImage) _tapImage->gameObject().SetActive(false);
  if (_button) _button->gameObject().SetActive(false);
}

void UITutorial::ShowPassHint() {
  if (!_tapImage) return;
  engine::Transform& hand = _tapImage->transform();
  // Back to full size first, since an earlier pulse may have been left at any scale.
  hand.SetLocalScale(glm::vec3(1.0f));
  if (twiner) {
    twiner->Restart();
  } else {
    twiner = engine::Tweens::LocalScale(hand, glm::vec3(kPulseScale), kPulseSeconds);
    // Loops without end, growing and shrinking in turn. Auto-kill is off so that the same tween
    // can be restarted for the next hint.
    twiner->SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
  }
  SetActive(_composition, true);
  hand.gameObject().SetActive(true);
}

void UITutorial::ShowStrikeHint() {
  // The strike hint shares _composition with the pass hint, so the hand has to be hidden before
  // the loop image is shown.
  if (_tapImage) _tapImage->gameObject().SetActive(false);
  SetActive(_composition, true);
  SetActive(_loopImage, true);
}

// The disable ends every subscription (they were kept WhileEnabled); the ball is listened to again
// once enabled.
void UITutorial::OnDisable() {
  subscribed = false;
}

}  // namespace game
