/*
 * Resolves the services a start needs and hands them to PressPlay, whose result decides whether
 * the button and the menu music are switched off.
 */
#include "game/ui/play_button.h"

#include "game/flow/flow_control.h"
#include "game/flow/press_play.h"
#include "game/persistence/game_data_control.h"
#include "game/ui/analytics_control.h"
#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "platform/ui/button.h"

namespace game {

void PlayButton::Inject(engine::di::Container& container) {
  _flowControl = container.Resolve<FlowControl>();
  _analyticsControl = container.Resolve<AnalyticsControl>();
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void PlayButton::StartGame() {
  // On false nothing here changes, so the button and the music stay as they were.
  if (!PressPlay(*_flowControl, *_gameDataControl, *_analyticsControl)) return;
  if (auto* button = GetComponent<engine::ui::Button>()) button->SetEnabled(false);
  if (_audioSource) _audioSource->SetActive(false);
}

}  // namespace game
