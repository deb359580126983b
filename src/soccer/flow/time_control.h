#pragma once
// TimeControl: the slow motion of the shot. This is the start of the class (its events); the
// time-scale tweens come with the shot.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class ITimeControl {
 public:
  virtual ~ITimeControl() = default;
  engine::Event<> timeFreezed;
  engine::Event<> timeUnfreezed;
};

class TimeControl : public engine::Component, public ITimeControl {};

}  // namespace game
