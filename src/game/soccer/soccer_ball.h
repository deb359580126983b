#pragma once
// SoccerBall: the ball's component. While carried the ball is kinematic, held YDelta above its
// carrier's "SoccerBallLocator" and rolled about the axis across its direction of travel; while free
// it is an ordinary rigid body. A strike switches the ball's collisions from layer 24 to layers 30
// and 31 a moment later; a new ball switches them back. Entering "Bounds" lets the ball fall through
// the pitch for good; entering "NetGoal" raises Goal and switches that net off.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/soccer/i_soccer_ball.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class Rigidbody;
class AudioSource;
}  // namespace engine

namespace game {

class SoccerBall : public engine::Component, public ISoccerBall {
 public:
  // The ball's own layer, searched by the characters' ball perception.
  static constexpr int kBallLayer = 18;
  // Met by the ball until its first strike.
  static constexpr int kBeforeStrikeLayer = 24;
  // Met by the ball from a moment after its first strike.
  static constexpr int kAfterStrikeLayerA = 30;
  static constexpr int kAfterStrikeLayerB = 31;
  static constexpr float kStrikeSwitchDelay = 0.1f;
  // Degrees per second of the carried ball's roll.
  static constexpr float kRollSpeed = 500.0f;

  bool muteSound = false;
  std::vector<std::string> strikesClip;  // clip names, one picked at random per strike
  std::vector<std::string> passClip;     // clip names, one picked at random per pass
  float YDelta = 0.24f;                  // height of the carried ball's centre above the carry point
  glm::vec3 cachedPosition{0.0f};        // position at the end of the previous frame
  glm::vec3 velocity{0.0f};              // displacement during the last frame (not divided by time)
  bool falling = false;                  // entered "Bounds"; never cleared

  IPlayerControl* owner() const override { return _owner.get(); }
  void SetOwner(IPlayerControl* owner) override;
  engine::Transform& transform() const override { return Component::transform(); }
  bool MuteSound() const override { return muteSound; }
  void SetMuteSound(bool mute) override { muteSound = mute; }
  void AddForce(glm::vec3 direction, float force) override;
  engine::Collider* Collider() const override { return _collider; }
  BallFlight Flight() const override;

  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // A free ball that meets the keeper's body is parried: it leaves the keeper back down the pitch
  // at a fraction of its speed, so a shot the save reaches does not roll on into the net.
  void OnContactBegin(const engine::Contact& contact) override;
  static constexpr float kParrySpeedShare = 0.3f;

  // The collisions a ball meets before its first strike (a new ball restores them).
  static void SetBeforeStrikeCollisions();
  // The collisions it meets from a moment after a strike.
  static void SetAfterStrikeCollisions();

 private:
  engine::Routine SwitchCollisionsAfterStrike();
  void PlayRandom(const std::vector<std::string>& clips);

  engine::Handle<IPlayerControl> _owner;
  engine::Rigidbody* _rb = nullptr;
  engine::Collider* _collider = nullptr;
  engine::AudioSource* _audioSource = nullptr;
  // The last carrier's "SoccerBallLocator" anchor (kept after release).
  engine::Handle<engine::GameObject> _serviceLocator;
};

}  // namespace game
