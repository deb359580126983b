#pragma once
// PowerBar: a power meter for interface controls. StartPowerGame shows the bar and sweeps its value
// from 0 to 1 and back, endlessly, in real time; the power is a triangle of that value that peaks
// in the middle of the bar. StopPowerGame freezes the sweep, hides the bar and reports whether the
// power reached at least half.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class Tween;
namespace ui {
class Slider;
}
}  // namespace engine

namespace game {

enum class PowerBarResult { MaxResult = 0, MinResult = 1 };

class PowerBar : public engine::Component {
 public:
  engine::ui::Slider* slider = nullptr;  // shows the value; optional
  engine::GameObject* ui = nullptr;      // the bar's object, shown while the game runs; optional
  float value = 0.0f;                    // the sweep's position, 0 to 1
  float power = 0.0f;                    // 0 at both ends of the bar, 1 in its middle
  engine::Event<float> powerValueChanged;
  engine::Event<PowerBarResult> powerSelected;
  std::shared_ptr<engine::Tween> tweener;

  // One sweep from 0 to 1 takes `speed` seconds.
  void StartPowerGame(float speed);
  void StopPowerGame();

  // Power of a sweep position: 2v below the middle, 2(1 - v) above it, 1 exactly at it.
  static float PowerOf(float value);

  void OnDestroy() override;

 private:
  void SetValue(float v);
};

}  // namespace game
