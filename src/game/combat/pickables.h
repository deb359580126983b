#pragma once
// Pick-ups and small physical behaviours that level and effect templates carry.
//   PickableResource: money or health a character collects by touching it (the character's own
//     collision and attributes controls add the value; this side plays the effect and removes the
//     pick-up's body).
//   PickableGravity: pulls its object towards a target once the target is near, faster each frame.
//   GravityScale: the body's own gravity, scaled, instead of the world's.
//   DestroyMe: removes its object a fixed time after it was last enabled.
//   AfterDeathEmitter: throws copies of a template out of its position.
//   MoveRandomlyInCollider: wanders inside a box, or bobs up and down in place.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "game/combat/i_pickable.h"
#include "platform/core/component.h"

namespace engine {
class BoxCollider;
class Prefab;
class Rigidbody;
}  // namespace engine

namespace game {

class PickableResource : public engine::Component, public IPickable {
 public:
  float value = 0.0f;
  std::string attributeName = "money";  // "money" or "health"
  engine::GameObject* destroyEffect = nullptr;
  std::shared_ptr<const engine::Prefab> pickingEffect;
  engine::GameObject* mesh = nullptr;
  engine::GameObject* physicsShell = nullptr;
  bool destroy = true;

  const std::string& AttributeName() const override { return attributeName; }
  float Value() const override { return value; }
  void OnTriggerEnter(engine::Collider& other) override;
};

class PickableGravity : public engine::Component {
 public:
  float distanceForGravity = 3.0f;
  float delayBeforeGravity = 0.5f;
  engine::Transform* target = nullptr;
  float speed = 0.0f;
  bool gravity = false;
  float timeFromStart = 0.0f;

  void OnFirstFrame() override { Reset(); }
  void OnDisable() override { Reset(); }
  void OnUpdate() override;

 private:
  void Reset();
};

class GravityScale : public engine::Component {
 public:
  static constexpr float globalGravity = -9.81f;
  float gravityScale = 1.0f;
  engine::Rigidbody* rb = nullptr;

  void OnEnable() override;
  void OnPhysicsStep() override;
};

class DestroyMe : public engine::Component {
 public:
  float timer = 0.0f;
  float deathtimer = 10.0f;
  bool restoreScale = false;
  glm::vec3 initialScale{1.0f};

  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
};

class AfterDeathEmitter : public engine::Component {
 public:
  std::shared_ptr<const engine::Prefab> obj;
  int n = 5;
  float force = 100.0f;
  bool selfIgnore = false;
  void Emit(glm::vec3 direction);
};

class MoveRandomlyInCollider : public engine::Component {
 public:
  float speed = 3.0f;
  engine::BoxCollider* boxCollider = nullptr;
  float targetReachedDelta = 0.1f;
  glm::vec3 targetPosition{0.0f};
  bool moveEnabled = false;
  bool useSmoothDamp = true;
  float smoothTime = 0.3f;
  glm::vec3 smoothDampVelocity{0.0f};
  bool idleMovementEnabled = true;
  bool isIdleMovementUp = true;
  float idleMovementMaxSpeed = 0.1f;
  float idleMovementPositionY = 0.2f;

  void OnFirstFrame() override;
  void OnUpdate() override;
  void ToggleActivation() { moveEnabled = !moveEnabled; }

 private:
  void PickTarget();
};

}  // namespace game
