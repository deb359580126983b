#pragma once
// ICollisionControl: a character's colliders (its copy of a collision model) and what touches
// them: trigger contacts, picked-up objects, received damage and ragdoll impulses.
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/event.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class CollisionModel;
class IDamageData;
struct PickedData;
struct RagdollImpulseData;

class ICollisionControl {
 public:
  virtual ~ICollisionControl() = default;

  engine::Event<const IDamageData&> PlayerRecieveDamaged;
  engine::Event<const RagdollImpulseData&> PlayerRecieveRagdollImpulse;
  engine::Event<const PickedData&> OnObjectPicked;
  engine::Event<engine::Collider&> TriggerEnterEvent;
  engine::Event<engine::Collider&> TriggerStayEvent;

  // The body turns kinematic and every collider of the model is switched off.
  virtual void Disable() = 0;
  // The mean of the centres of the model colliders' world bounds (the root's position when the
  // model has none).
  virtual glm::vec3 GetWorldCenter() const = 0;
  virtual game::CollisionModel* CollisionModel() const = 0;
  // Copies the model's object under this control and keeps the copy.
  virtual void SetModel(game::CollisionModel& modelTemplate) = 0;
  // Moves every model collider's object to the named physics layer.
  virtual void SetLayer(std::string_view layerName) = 0;
  virtual engine::GameObject& gameObject() const = 0;
  virtual void IgnoreCollision(engine::Collider& collider, bool ignore) = 0;
  virtual void Dispose() = 0;
};

}  // namespace game
