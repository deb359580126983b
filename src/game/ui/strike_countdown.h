#pragma once
// UIStrikeCountdownTimer: a 3-second countdown with two decimals ("2.47") shown when the shot's
// aiming begins. It runs on real time, so it keeps full speed while the shot slows the game down.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Tween;
namespace ui {
class Label;
}
}  // namespace engine

namespace game {

class SoccerController;

class UIStrikeCountdownTimer : public engine::Component {
 public:
  static constexpr float kSeconds = 3.0f;
  engine::ui::Label* timerText = nullptr;
  engine::Event<> StrikeCountdownStarts;
  engine::Event<> StrikeCountdownEnds;

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void StartCountdown(float timer);

 private:
  engine::Handle<SoccerController> _soccerController;
  std::shared_ptr<engine::Tween> _countdown;
};

}  // namespace game
