#pragma once
// SimpleProjectileActor: launches copies of its projectile template from the body part its
// owner's aiming solver turns (from spawnLocator when there is no such part), along that part's
// down axis, ignoring the owner's own colliders.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/combat/weapons/i_projectile_actor.h"
#include "platform/core/component.h"

namespace engine {
class Collider;
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

// What a projectile actor launches: the template and the range of its launch force.
struct projectile {
  std::string name;
  std::shared_ptr<const engine::Prefab> prefab;
  std::shared_ptr<const engine::Prefab> muzzleFlare;
  float min = 0.0f;
  float max = 0.0f;
};

class SimpleProjectileActor : public engine::Component, public IProjectileActor {
 public:
  bool firing = false;
  bool isAimTo = false;
  glm::vec3 aimTo{0.0f, 0.0f, 1.0f};
  engine::Transform* spawnLocator = nullptr;
  engine::GameObject* cube = nullptr;
  game::projectile projectile;

  IPlayerControl* Owner() const override { return _owner; }
  void SetOwner(IPlayerControl* owner) override { _owner = owner; }
  // Returns the launched copy (nullptr without a template).
  engine::GameObject* Launch();
  void Fire() override { Launch(); }
  void SetFire(bool value) override { firing = value; }
  void AimTo(glm::vec3 vector, bool value) override {
    aimTo = vector;
    isAimTo = value;
  }

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  // The body part the owner's aiming solver turns, else spawnLocator, else this object.
  engine::Transform& AimedPart() const;

  IPlayerControl* _owner = nullptr;
};

// The owner's collision-model colliders (empty without an owner or a model).
std::vector<engine::Collider*> CollisionModelColliders(IPlayerControl* owner);

}  // namespace game
