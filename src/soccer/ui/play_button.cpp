/*
 * Handles the press that starts the game: StartGame switches off the button and the audio object,
 * then passes the services resolved by Inject to PressPlay. Inject therefore has to run first.
 */
#include "soccer/ui/play_button.h"

#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "platform/ui/button.h"
#include "soccer/flow/flow_control.h"
#include "soccer/flow/press_play.h"
#include "soccer/persistence/game_data_control.h"
#include "soccer/ui/analytics_control.h"

namespace game {

void PlayButton::Inject(engine::di::Container& container) {
  _flowControl = container.Resolve<FlowControl>();
  _analyticsControl = container.Resolve<AnalyticsControl>();
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void PlayButton::StartGame() {
  // Disabled before PressPlay runs, so that a second press does not start the game again.
  if (auto* button = GetComponent<engine::ui::Button>()) button->SetEnabled(false);
  if (_audioSource) _audioSource->SetActive(false);
  PressPlay(*_flowControl, *_gameDataControl, *_analyticsControl);
}

}  // namespace game
