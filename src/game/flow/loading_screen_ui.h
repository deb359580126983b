#pragma once
// LoadingScreenUI: shows the loading scene's `screen` object while the flow is loading.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class FlowControl;

class LoadingScreenUI : public engine::Component {
 public:
  engine::GameObject* screen = nullptr;  // covers the display; set in the scene

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;

 private:
  FlowControl* _flowControl = nullptr;
};

}  // namespace game
