#pragma once
// CollisionControl: a character's colliders (its copy of a collision model, under the root object
// next to the rigid body) and the contacts they make.
//   Trigger contact (a collider meets one of the character's triggers, or the character enters a
//   trigger): logs "COLLIDER <tag>", raises TriggerEnterEvent, OnObjectPicked for a pick-up, and
//   deals this character's damage to the other character when the other collider is on the
//   layer "Character".
//   Solid contact: deals damage to whatever damageable the other body is (no layer test).
// Which of these happen in a level is decided by the templates' layers and the project's
// collision matrix (assets/layers.json); the soccer templates keep characters from touching.
#include <string_view>

#include <glm/vec3.hpp>

#include "game/actors/i_collision_control.h"
#include "game/combat/damage_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class IAttributesControl;

class CollisionControl : public engine::Component,
                         public ICollisionControl,
                         public IDamageable,
                         public IPhysical,
                         public IDamaging {
 public:
  void Inject(engine::di::Container& container) override;

  // ICollisionControl
  void Disable() override;
  glm::vec3 GetWorldCenter() const override;
  game::CollisionModel* CollisionModel() const override { return collisionModel.get(); }
  void SetModel(game::CollisionModel& modelTemplate) override;
  void SetLayer(std::string_view layerName) override;
  engine::GameObject& gameObject() const override { return Component::gameObject(); }
  void IgnoreCollision(engine::Collider& collider, bool ignore) override;
  void Dispose() override {}
  // The body turns dynamic again and every model collider is switched on.
  void Enable();

  // IDamageable, IPhysical
  void RecieveDamage(const IDamageData& data) override;
  void ReceiveRagdollImpulse(const RagdollImpulseData& data) override;
  bool IsKinematic() const override;                         // not supported
  void AddForce(glm::vec3 direction, float force) override;  // not supported

  // IDamaging
  IPlayerControl* Owner() const override { return owner; }
  void SetOwner(IPlayerControl* value) override { owner = value; }
  int Power() const override { return power; }
  float Damage() const override { return damage; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnContactBegin(const engine::Contact& contact) override;

  engine::Handle<game::CollisionModel> collisionModel;
  IPlayerControl* owner = nullptr;
  int power = 0;
  float damage = 0.0f;  // dealt on contact; 100 once a model is given

 private:
  void SetCollidersEnabled(bool enabled);

  IPlayerControl* _playerControl = nullptr;
  IAttributesControl* _attributesControl = nullptr;
};

}  // namespace game
