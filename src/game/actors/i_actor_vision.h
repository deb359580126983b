#pragma once
// IActorVision: what the states see. A state asks a perception for what it sees with Filter; the
// vision answers every pending request once per frame (in the same frame or the next) and drops
// it, so a state that keeps watching asks again every tick. The avoidance fan's result
// (avoiding, avoidMultiplier) is refreshed after every frame.
//
//   _actorVision->Filter<BallPerception>([this](std::span<engine::Collider* const> seen) { ... });
//
// A callback that captures no more than a pointer or two (this) is stored without allocating, so
// asking every tick costs no heap allocation.
#include <functional>
#include <span>

#include "game/actors/state_type.h"

namespace engine {
class Collider;
}

namespace game {

class IPlayerControl;

// A request's callback: what the perception found (never empty when called).
using FilterFunc = std::function<void(std::span<engine::Collider* const>)>;

class IActorVision {
 public:
  virtual ~IActorVision() = default;

  // Steering strength from the last avoidance fan that saw something: positive when the obstacle
  // is ahead or to the right of the character, negative when it is to the left.
  virtual float avoidMultiplier() const = 0;
  // Something to avoid was in the last fan.
  virtual bool avoiding() const = 0;

  virtual IPlayerControl* playerControl() const = 0;
  virtual void SetPlayerControl(IPlayerControl* playerControl) = 0;

  // Queues a request to the first perception whose class is exactly `perception`; logs an error
  // when the vision has none.
  virtual void Filter(StateType perception, FilterFunc callback) = 0;
  template <class P>
  void Filter(FilterFunc callback) {
    Filter(TypeOf<P>(), std::move(callback));
  }

  // The opponent nearest to the character, or nullptr.
  virtual IPlayerControl* GetClosestTarget() const = 0;
};

}  // namespace game
