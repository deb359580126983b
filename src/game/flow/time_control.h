#pragma once
// TimeControl: the slow motion of the shot. FreezeTime sinks the global time scale from 1 to 0.07
// over 1 s; UnfreezeTime brings it back from 0.07 to 1 over 0.1 s. Both tweens run in the late phase
// on unscaled time, so the slow motion they cause does not slow them; each is made once and
// restarted from its beginning on every call.
#include <memory>

#include "game/soccer/match_ports.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace engine {
class Tween;
}

namespace game {

class TimeControl : public engine::Component, public ITimeControl {
 public:
  static constexpr float kFrozenScale = 0.07f;
  static constexpr float kFreezeSeconds = 1.0f;
  static constexpr float kUnfreezeSeconds = 0.1f;

  std::shared_ptr<engine::Tween> freezeTimeTweener;
  std::shared_ptr<engine::Tween> unfreezeTimeTweener;

  void OnCreate() override;
  void OnDestroy() override;

  // Restarts the freeze from time scale 1.
  void FreezeTime() override;
  // Stops the freeze where it is and restarts the unfreeze from 0.07.
  void UnfreezeTime() override;
  // Moves the time scale linearly from start to end over the given real seconds, one step a frame.
  engine::Routine ScaleTime(float start, float end, float seconds);
};

}  // namespace game
