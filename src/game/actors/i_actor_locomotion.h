#pragma once
// IActorLocomotion: steering and running by a move vector, and the aim target.
// The 2D move vector (a, b) means the world direction (a, 0, b): x across the pitch, z up it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

class IPlayerControl;

class IActorLocomotion {
 public:
  virtual ~IActorLocomotion() = default;

  virtual IPlayerControl* playerControl() const = 0;
  virtual void SetPlayerControl(IPlayerControl* playerControl) = 0;

  // Turns the character to face v and runs it that way at its "speed" attribute (plus the speed
  // modifier); the length of v only sets the animation's "Velocity Z" (length × 100). A zero
  // vector changes nothing.
  virtual void SetMoveVector(glm::vec2 v) = 0;
  // Stops: animation "Move" false, "Velocity X" and "Velocity Z" 0, rigid-body velocity 0.
  virtual void HoldMoveVector() = 0;
  virtual void DeltaPosition(glm::vec3 d) = 0;  // adds d to the local position
  virtual void DeltaRotation(glm::quat q) = 0;  // local rotation := q × local rotation

  // Strafing mode: face the target while moving (not used by the game's states).
  virtual bool lookAt() const = 0;
  virtual void SetLookAt(bool lookAt) = 0;
  // Moves the character's "AimingLocator" anchor to the given world position.
  virtual void SetTarget(glm::vec3 position) = 0;
  // True enables the aiming solver and points it at the "AimingLocator" anchor; false disables it.
  virtual bool aim() const = 0;
  virtual void SetAim(bool aim) = 0;
  virtual bool aimTarget() const = 0;
  virtual void SetAimTarget(bool aimTarget) = 0;

  // Speed modifier as a percentage of the "speed" attribute.
  virtual void SlowDown(float percent) = 0;
  virtual void SpeedUp(float percent) = 0;
  virtual void ResetSpeed() = 0;
};

}  // namespace game
