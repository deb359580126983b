#pragma once
// ISoccerBall: the level's one ball as the rules, the actions and the interface see it. The ball is
// carried by its owner or free; writing the owner (SetOwner) is the only way to attach or release
// it. AddForce kicks a free ball: a force above kStrikeForce is a strike, anything up to it a pass.
#include <glm/vec3.hpp>

#include "platform/core/event.h"

namespace engine {
class Transform;
class Collider;
}  // namespace engine

namespace game {

struct BallFlight;  // ball_flight.h, where Flight() is called or implemented
class IPlayerControl;

class ISoccerBall {
 public:
  // Forces above this are strikes (collision switch, strike sound); up to it, passes.
  static constexpr float kStrikeForce = 5.0f;

  virtual ~ISoccerBall() = default;

  // The carrier, or nullptr when the ball is free.
  virtual IPlayerControl* owner() const = 0;
  // Attaches the ball to owner, or releases it with nullptr. Every write raises its events, also a
  // write of the same value.
  virtual void SetOwner(IPlayerControl* owner) = 0;
  // The ball's placement in the scene.
  virtual engine::Transform& transform() const = 0;
  virtual bool MuteSound() const = 0;
  virtual void SetMuteSound(bool mute) = 0;
  // Kicks a free ball along direction (about unit length); ignored while the ball has an owner.
  virtual void AddForce(glm::vec3 direction, float force) = 0;
  // The ball's collider, so that a kicker can stop colliding with it for a moment.
  virtual engine::Collider* Collider() const = 0;
  // How the ball flies once kicked, so that a kick can be aimed through a point.
  virtual BallFlight Flight() const = 0;

  engine::Event<IPlayerControl*> GetNewOwner;        // a carrier was attached
  engine::Event<> LostOwner;                         // the ball was released
  engine::Event<IPlayerControl*> GetNewNPCOwner;     // an opponent became the carrier
  engine::Event<IPlayerControl*> GetNewPlayerOwner;  // a footballer of the player's side did
  engine::Event<> Goal;                              // the ball entered the goal
};

}  // namespace game
