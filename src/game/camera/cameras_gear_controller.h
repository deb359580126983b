#pragma once
// CamerasGearController: the broadcast after a goal. At start it points every gear at `target` and
// shuffles them; 0.5 s after a goal it lifts `target` 1.5 units above the shooter and from then on
// switches to the next gear of the shuffled order every 1.5 to 3 s of game time, wrapping around.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace game {

class CameraGear;
class SoccerController;

class CamerasGearController : public engine::Component {
 public:
  static constexpr float kGoalDelay = 0.5f;
  static constexpr float kTargetHeight = 1.5f;
  static constexpr float kMinSwitchSeconds = 1.5f;
  static constexpr float kMaxSwitchSeconds = 3.0f;

  std::vector<CameraGear*> _cameraGears;  // set in the scene
  engine::GameObject* target = nullptr;   // what every broadcast camera follows and looks at
  std::vector<CameraGear*> shuffledArray;
  int i = -1;  // the active gear's position in shuffledArray

  // Switches the active gear off and the next one of the shuffled order on.
  void SwitchCamera();

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  engine::Routine Broadcast();

  SoccerController* _soccerController = nullptr;
};

}  // namespace game
