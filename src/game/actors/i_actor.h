#pragma once
// IActor: the mind of a character as the states and the interface see it: the components through
// which the states act on the body, the body itself, and the action-change event.
#include "game/actors/state_type.h"
#include "platform/core/event.h"

namespace game {

class IActorVision;
class IActorLocomotion;
class IActorBody;
class IPlayerControl;

class IActor {
 public:
  virtual ~IActor() = default;

  virtual IActorVision* actorVision() const = 0;
  virtual IActorLocomotion* actorLocomotion() const = 0;
  virtual IActorBody* actorBody() const = 0;
  virtual IPlayerControl* playerControl() const = 0;

  // Raised by OnActionChangeTo with the classes of the states left and entered.
  engine::Event<StateType, StateType> OnActionChangeToEvent;
  virtual void OnActionChangeTo(StateType from, StateType to) = 0;
};

}  // namespace game
