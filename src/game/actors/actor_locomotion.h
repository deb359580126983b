#pragma once
// ActorLocomotion: steers and runs a character by a 2D move vector (IActorLocomotion).
//
// SetMoveVector(v), v not zero: Rotate(v) turns the character to a yaw of −Angle360((0, 1), v)
// degrees, so that it faces the world direction (v.x, 0, v.y); Move(v) sets the animation ("Move"
// true, "Velocity X" 0, "Velocity Z" |v| × 100) and the rigid body's velocity to the facing ×
// (speed attribute + speedModifier). The length of v changes the animation, never the speed.
// With lookAt on (strafing, unused by the game's states) the character faces the target instead
// and moves along v, and the animation gets v in the character's frame × 10.
#include <glm/vec2.hpp>

#include "game/actors/i_actor_locomotion.h"
#include "platform/core/component.h"

namespace game {

class ActorLocomotion : public engine::Component, public IActorLocomotion {
 public:
  float speedModifier = 0.0f;  // added to the speed attribute

  IPlayerControl* playerControl() const override { return _playerControl; }
  void SetPlayerControl(IPlayerControl* playerControl) override { _playerControl = playerControl; }

  void SetMoveVector(glm::vec2 v) override;
  void HoldMoveVector() override;
  void DeltaPosition(glm::vec3 d) override;
  void DeltaRotation(glm::quat q) override;

  bool lookAt() const override { return _lookAt; }
  void SetLookAt(bool lookAt) override { _lookAt = lookAt; }
  void SetTarget(glm::vec3 position) override;
  bool aim() const override { return _aim; }
  void SetAim(bool aim) override;
  bool aimTarget() const override { return _aimTarget; }
  void SetAimTarget(bool aimTarget) override { _aimTarget = aimTarget; }

  void SlowDown(float percent) override { speedModifier = -Speed() * percent / 100.0f; }
  void SpeedUp(float percent) override { speedModifier = Speed() * percent / 100.0f; }
  void ResetSpeed() override { speedModifier = 0.0f; }

  void Rotate(glm::vec2 v);
  void Move(glm::vec2 v);
  // Degrees in [0, 360) from p1 to p2 as seen from o: the unsigned angle between the two
  // directions, taken as 360 − angle when p2 lies clockwise of p1 (the z of their cross product
  // is negative). With o at (0, 0) the points are directions themselves.
  static float Angle360(glm::vec2 p1, glm::vec2 p2, glm::vec2 o);

 private:
  // The character's "speed" attribute; 0, with an error logged once, when it has none.
  float Speed() const;

  IPlayerControl* _playerControl = nullptr;
  bool _aim = false;
  bool _lookAt = false;
  glm::vec3 _target{0.0f};
  bool _aimTarget = false;
  mutable bool _reportedNoSpeed = false;
};

}  // namespace game
