/*
 * Plays the audio source on the component's own object when a match event arrives: the whistle
 * through a delayed routine, the goal sound at once.
 */
#include "game/ui/match_sounds.h"

#include "game/flow/combat_controller.h"
#include "game/soccer/soccer_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/routine.h"
#include "platform/di/container.h"

namespace game {

namespace {

void PlayOnce(engine::Component& c) {
  if (auto* source = c.GetComponent<engine::AudioSource>()) {
    // Looping is turned off at each play, whatever the source was set to, so one event gives one
    // sound.
    source->loop = false;
    source->Play();
  }
}

}  // namespace

void WhistleSound::Subscribe(CombatController& combat) {
  Listen(combat.introStarts, [this] { StartRoutine(WhistleAfterDelay()); });
}

engine::Routine WhistleSound::WhistleAfterDelay() {
  co_await engine::WaitSeconds{kDelay};
  PlayOnce(*this);
}

void GoalSound::Inject(engine::di::Container& container) {
  _soccerController = container.Resolve<SoccerController>();
}

void GoalSound::OnEnable() {
  // Stays subscribed while enabled, so each goal plays it again.
  WhileEnabled(_soccerController->Goal.Subscribe([this] { PlayOnce(*this); }));
}

}  // namespace game
