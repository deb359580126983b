#include "game/flow/loading_screen_ui.h"

#include "game/flow/flow_control.h"
#include "platform/di/container.h"

namespace game {

void LoadingScreenUI::Inject(engine::di::Container& container) {
  _flowControl = container.Resolve<FlowControl>();
}

void LoadingScreenUI::OnFirstFrame() {
  _startToken = _flowControl->StartLoading.Subscribe([this] {
    if (screen) screen->SetActive(true);
  });
  _finishToken = _flowControl->FinishLoading.Subscribe([this] {
    if (screen) screen->SetActive(false);
  });
}

void LoadingScreenUI::OnDisable() {
  if (!_flowControl) return;
  _flowControl->StartLoading.Unsubscribe(_startToken);
  _flowControl->FinishLoading.Unsubscribe(_finishToken);
}

}  // namespace game
