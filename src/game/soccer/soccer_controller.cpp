/*
 * Decides the attempt from the ball's events and two clocks, and fades the opponents out and back
 * in around a shot. SetSoccerBall connects the ball: its goal event leads to a win, an opponent
 * taking it to a loss. OnUpdate adds the losses by time, one for a shot that lasts too long and
 * one for a ball left free. StrikeStarted hides the opponents and OnSoccerStrike brings them back,
 * both through FadeTo.
 */
#include "game/soccer/soccer_controller.h"

#include "game/actors/actor.h"
#include "game/actors/character_fade.h"
#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/soccer/i_soccer_ball.h"
#include "platform/core/time.h"
#include "platform/di/container.h"
#include "platform/render/material.h"
#include "platform/tween/tweens.h"

namespace game {

SoccerController::SoccerController() = default;
SoccerController::~SoccerController() = default;

void SoccerController::Inject(engine::di::Container& container) {
  _gameDataControl = container.TryResolve<IGameDataControl>();
}

void SoccerController::OnCreate() {
  initialColors.clear();
  for (const auto& material : _materials) {
    const glm::vec4 color = material ? material->GetColor("_Color") : glm::vec4(1.0f);
    // A null material still gets an entry, so that both lists keep matching indices.
    initialColors.push_back(color);
    // The attempt starts opaque, while the recorded colour keeps its own alpha.
    if (material) material->SetColor("_Color", glm::vec4(glm::vec3(color), 1.0f));
  }
  t = 0.0f;
}

void SoccerController::OnDestroy() {
  // The materials are shared assets that outlive this attempt: leave them as the attempt found them.
  for (size_t i = 0; i < _materials.size() && i < initialColors.size(); ++i)
    if (_materials[i]) _materials[i]->SetColor("_Color", glm::vec4(glm::vec3(initialColors[i]), 1.0f));
}

void SoccerController::SetSoccerBall(ISoccerBall* ball) {
  // The old subscriptions go first, so a replaced ball can no longer decide the attempt; passing
  // null just disconnects.
  _ballGoal.Reset();
  _ballNpcOwner.Reset();
  _soccerBall = engine::Handle<ISoccerBall>(ball);
  if (!ball) return;
  // The sound setting is read once: switching sound on during the attempt leaves this ball muted.
  if (_gameDataControl && _gameDataControl->GetPlayerPrefsData().sound == 0) ball->SetMuteSound(true);
  _ballGoal = ball->Goal.Subscribe([this] { OnBallGoal(); });
  _ballNpcOwner = ball->GetNewNPCOwner.Subscribe([this](IPlayerControl*) { Lose(); });
}

void SoccerController::OnBallGoal() {
  // Cleared even when the outcome already stands, which stops the shot clock.
  striked = false;
  if (decided()) return;  // a ball that rolls in after the loss wins nothing
  goal = true;
  Goal.Invoke();
}

void SoccerController::Lose() {
  if (decided()) return;
  lost = true;
  Defeat.Invoke();
}

void SoccerController::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  if (striked) {
    t += dt;
    if (t > kShotSeconds) {
      striked = false;
      Lose();
    } else {
      // The free-ball clock is held at zero during a shot, since a struck ball has no owner and
      // would count as abandoned.
      l = 0.0f;
      return;
    }
  }
  ISoccerBall* ball = _soccerBall.get();
  if (decided() || !ball || ball->owner()) {
    l = 0.0f;
    return;
  }
  // Counts one unbroken spell without a carrier: any owner sets it back to zero.
  l += dt;
  if (l > kFreeBallSeconds) Lose();
}

void SoccerController::OnSoccerStrike() {
  ShowNPC();
  OnSoccerStrikeEvent.Invoke();
  striked = true;
}

void SoccerController::StrikeStarted() {
  ISoccerBall* ball = _soccerBall.get();
  // The shooter is remembered now because the ball must be released before it can be kicked, and
  // owner() is null from then on.
  _strikedPlayerControl = engine::Handle<IPlayerControl>(ball ? ball->owner() : nullptr);
  HideNPC();
  StrikeStartedEvent.Invoke();
}

void SoccerController::HideNPC() {
  FadeTo(0.0f, false);
}

void SoccerController::ShowNPC() {
  FadeTo(kShowDelaySeconds, true);
}

void SoccerController::ApplyNpcAlpha() {
  // The list is built once, on the first fade step, so opponents added to the manager afterwards
  // are not faded.
  if (!_defendersFound) {
    _defendersFound = true;
    if (PlayersManager* players = PlayersManager::Instance())
      for (IPlayerControl* opponent : players->enemies) {
        auto* actor = dynamic_cast<NNPCActor*>(opponent->actor());
        if (actor && actor->npcType() == NPCType::Goalkeeper) continue;  // the keeper stays in view
        _defenderFades.emplace_back(*opponent);
      }
  }
  for (CharacterFade& fade : _defenderFades) fade.SetAlpha(npcAlpha);
}

// Runs one tween for the opponents' shared alpha and one per material, all with the same delay and
// length so that they change together.
void SoccerController::FadeTo(float delay, bool visible) {
  // Linked to this controller: a fade never outlives the attempt.
  engine::Tweens::To([this] { return npcAlpha; },
                     [this](float a) {
                       npcAlpha = a;
                       ApplyNpcAlpha();
                     },
                     visible ? 1.0f : 0.0f, kFadeSeconds)
      ->SetDelay(delay)
      .SetRealTime()
      .SetLink(*this);
  for (size_t i = 0; i < _materials.size() && i < initialColors.size(); ++i) {
    // The lambdas hold their own shared pointer, which keeps the material alive as long as its
    // tween.
    std::shared_ptr<engine::Material> material = _materials[i];
    if (!material) continue;
    glm::vec4 end = initialColors[i];
    // A colour recorded as (0.8, 0.1, 0.1, 1) fades to (0.8, 0.1, 0.1, 0) when hiding and back to
    // the recorded value when showing.
    if (!visible) end.a = 0.0f;
    engine::Tweens::To([material] { return material->GetColor("_Color"); },
                       [material](glm::vec4 c) { material->SetColor("_Color", c); }, end, kFadeSeconds)
        ->SetDelay(delay)
        .SetRealTime()
        .SetLink(*this);
  }
}

}  // namespace game
