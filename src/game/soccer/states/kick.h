#pragma once
// A kick, for the pass and the shot: the ball is released and kicked from the kicker's carry point
// towards a target, with some lift (a shot's flight passes through its target); the kicker stops colliding
// with it (its own legs must not deflect it), aims at the target and blends its aim there and back (the
// aiming solver's weight rises to 1 in 0.5 s of game time and falls back to 0 in the next 0.5 s). A haptic
// pulse follows when the saved vibration setting is on.
#include <glm/vec3.hpp>

#include "platform/services/haptics.h"

namespace engine {
class Object;
}

namespace game {

class IPlayerControl;
class IActorLocomotion;
class ISoccerBall;
class IGameDataControl;

struct KickShape {
  float lift;   // added upwards to the unit direction
  float force;  // above 5 a strike, up to 5 a pass
  // The kick's speed stays that of the lifted direction, but its elevation is chosen so that the
  // ball's flight (gravity and drag) passes through the target: a shot lands where it is aimed.
  bool throughTarget = false;
};

// The aim blend's tween is linked to `link` (the kicking state) and dies with it.
void Kick(ISoccerBall& ball, IPlayerControl& kicker, IActorLocomotion& locomotion, glm::vec3 from,
          glm::vec3 to, KickShape shape, engine::Object& link);
void PulseIfVibrating(IGameDataControl* gameDataControl, engine::HapticPulse pulse);

}  // namespace game
