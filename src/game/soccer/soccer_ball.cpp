/*
 * Moves the ball between two modes, carried and free, and reports the changes as events. SetOwner
 * picks the mode through the body's kinematic flag, OnUpdate follows the carry point only while
 * that flag is set, and AddForce and the parry act only without an owner. A strike also starts a
 * delayed routine that changes which layers the ball meets. Those layer settings are shared by the
 * whole physics world, so OnCreate has to put them back.
 */
#include "game/soccer/soccer_ball.h"
#include "game/soccer/ball_flight.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {

constexpr const char* kCarryPointName = "SoccerBallLocator";
// Passes drift towards the goal end: the forward axis divided by 2.5, added before scaling.
constexpr glm::vec3 kPassBias{0.0f, 0.0f, 0.4f};

// Null when the carrier has no such anchor; the carried ball then stays where it is instead of
// following.
engine::GameObject* CarryPointOf(IPlayerControl& carrier) {
  engine::Transform* anchor = carrier.GetServiceLocator(kCarryPointName);
  return anchor ? &anchor->gameObject() : nullptr;
}

// Without a players manager the answer is false, and SetOwner then announces the carrier as an
// opponent.
bool IsMainPlayer(IPlayerControl* character) {
  PlayersManager* players = PlayersManager::Instance();
  if (!players) return false;
  return std::find(players->mainPlayer.begin(), players->mainPlayer.end(), character) !=
         players->mainPlayer.end();
}

}  // namespace

void SoccerBall::SetBeforeStrikeCollisions() {
  engine::Physics::IgnoreLayerCollision(kBallLayer, kAfterStrikeLayerA, true);
  engine::Physics::IgnoreLayerCollision(kBallLayer, kAfterStrikeLayerB, true);
  engine::Physics::IgnoreLayerCollision(kBallLayer, kBeforeStrikeLayer, false);
}

void SoccerBall::SetAfterStrikeCollisions() {
  engine::Physics::IgnoreLayerCollision(kBallLayer, kAfterStrikeLayerA, false);
  engine::Physics::IgnoreLayerCollision(kBallLayer, kAfterStrikeLayerB, false);
  engine::Physics::IgnoreLayerCollision(kBallLayer, kBeforeStrikeLayer, true);
}

void SoccerBall::OnCreate() {
  _rb = GetComponent<engine::Rigidbody>();
  _collider = GetComponent<engine::Collider>();
  _audioSource = GetComponent<engine::AudioSource>();
  // The layer switches are global: a new ball undoes what the previous attempt's strike changed.
  SetBeforeStrikeCollisions();
  cachedPosition = transform().position();
}

void SoccerBall::SetOwner(IPlayerControl* newOwner) {
  // Stored before any event goes out, so handlers that ask owner() already see the new value.
  _owner = engine::Handle<IPlayerControl>(newOwner);
  if (!newOwner || falling) {
    LostOwner.Invoke();
    if (_rb) _rb->SetIsKinematic(false);
    return;
  }
  // Physics must stop moving the body before OnUpdate starts placing it at the carry point.
  if (_rb) _rb->SetIsKinematic(true);
  _serviceLocator = engine::Handle<engine::GameObject>(CarryPointOf(*newOwner));
  GetNewOwner.Invoke(newOwner);
  if (IsMainPlayer(newOwner))
    GetNewPlayerOwner.Invoke(newOwner);
  else
    GetNewNPCOwner.Invoke(newOwner);
}

void SoccerBall::OnUpdate() {
  engine::Transform& t = transform();
  if (_rb && _rb->isKinematic()) {
    if (engine::GameObject* carryPoint = _serviceLocator.get())
      t.SetPosition(carryPoint->transform().position() + glm::vec3(0.0f, YDelta, 0.0f));
    // Roll about the horizontal axis across the last frame's direction of travel, at a fixed rate.
    if (glm::dot(velocity, velocity) > 0.0f) {
      // Travel along +z gives the axis +x, so the ball rolls forwards; a 0.02 s frame turns it 10
      // degrees. The check above keeps a ball at rest from normalizing a zero vector.
      const glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), glm::normalize(velocity));
      t.Rotate(axis * kRollSpeed * engine::Time::deltaTime(), engine::Space::World);
    }
  }
  const glm::vec3 position = t.position();
  // Measured after the carry placement, so the next frame's roll follows the movement made in this
  // one.
  velocity = position - cachedPosition;
  cachedPosition = position;
}

// Gravity and step come from the running physics, so that an aimed launch is computed with the
// values the real flight uses. Without a body, BallFlight's defaults of no drag and mass 1 remain.
BallFlight SoccerBall::Flight() const {
  BallFlight flight;
  flight.gravity = engine::Physics::gravity();
  flight.step = engine::Time::fixedDeltaTime();
  if (_rb) {
    flight.drag = _rb->drag();
    flight.mass = _rb->mass();
  }
  return flight;
}

void SoccerBall::AddForce(glm::vec3 direction, float force) {
  if (owner()) return;
  // A force of exactly kStrikeForce still counts as a pass.
  if (force > kStrikeForce) {
    if (_rb) {
      // A shot is fast enough to pass through a net in one step without a swept test.
      _rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
      _rb->AddForce(direction * force, engine::ForceMode::Impulse);
    }
    if (!muteSound) PlayRandom(strikesClip);
    // The switch runs later as a routine, so for kStrikeSwitchDelay the struck ball still meets
    // the layer it met before.
    StartRoutine(SwitchCollisionsAfterStrike());
  } else {
    // At force 5, a pass along +z gets an impulse of 7, and one along -z only 3, because the bias
    // is scaled together with the direction.
    if (_rb) _rb->AddForce((direction + kPassBias) * force, engine::ForceMode::Impulse);
    if (!muteSound) PlayRandom(passClip);
  }
}

engine::Routine SoccerBall::SwitchCollisionsAfterStrike() {
  co_await engine::WaitSeconds{kStrikeSwitchDelay};
  SetAfterStrikeCollisions();
}

void SoccerBall::PlayRandom(const std::vector<std::string>& clips) {
  // An empty list has no valid index to draw, so it plays nothing.
  if (!_audioSource || clips.empty()) return;
  _audioSource->PlayOneShot(clips[size_t(engine::Random::Range(0, int(clips.size())))]);
}

void SoccerBall::OnContactBegin(const engine::Contact& contact) {
  if (owner() || !_rb || !contact.collider) return;
  const int layer = contact.collider->gameObject().layer();
  if (layer != kAfterStrikeLayerA && layer != kAfterStrikeLayerB) return;
  const glm::vec3 v = _rb->velocity();
  const float speed = glm::length(v) * kParrySpeedShare;
  // Away from the goal (-z), a little up, keeping some of its sideways run.
  const glm::vec3 away = glm::normalize(glm::vec3(v.x * 0.5f, std::abs(v.y) * 0.3f + 2.0f, -std::abs(v.z)));
  _rb->SetVelocity(away * speed);
}

void SoccerBall::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag("NetGoal")) {
    Goal.Invoke();
    // One goal per net: the ball bouncing out and in again reports nothing more.
    object.SetActive(false);
  }
  if (object.CompareTag("Bounds") && !falling) {
    const int ball = engine::Layers::NameToLayer("SoccerBall");
    const int ground = engine::Layers::NameToLayer("Ground");
    // A negative index means the layer name is unknown, and such a pair must not reach the
    // physics.
    if (ball >= 0 && ground >= 0) engine::Physics::IgnoreLayerCollision(ball, ground, true);
    // From here on SetOwner takes its release branch whoever is passed, so the ball stays a
    // dynamic body.
    falling = true;
  }
}

}  // namespace game
