/*
 * Shows and hides the screen object on two flow events; Inject must run before OnFirstFrame, which
 * subscribes through the FlowControl resolved there.
 */
#include "game/flow/loading_screen_ui.h"

#include "game/flow/flow_control.h"
#include "platform/di/container.h"

namespace game {

void LoadingScreenUI::Inject(engine::di::Container& container) {
  _flowControl = container.Resolve<FlowControl>();
}

void LoadingScreenUI::OnFirstFrame() {
  WhileEnabled(_flowControl->StartLoading.Subscribe([this] {
    if (screen) screen->SetActive(true);
  }));
  WhileEnabled(_flowControl->FinishLoading.Subscribe([this] {
    if (screen) screen->SetActive(false);
  }));
}

}  // namespace game
