/*
 * Owns a character's colliders and turns its contacts into events, pickups and damage. SetModel
 * creates the colliders' model, and until then the methods that switch, relabel or exclude
 * colliders do nothing. Damage flows two ways: trigger and contact handlers pass it to the object
 * they touch, while RecieveDamage takes incoming damage and only announces it to listeners.
 */
#include "game/combat/collision_control.h"

#include "game/actors/collision_model.h"
#include "game/actors/i_attributes_control.h"
#include "game/actors/i_player_control.h"
#include "game/actors/not_implemented_error.h"
#include "game/actors/player_control.h"
#include "game/combat/damage_data.h"
#include "game/combat/i_pickable.h"
#include "game/combat/picked_data.h"
#include "game/combat/ragdoll_impulse_data.h"
#include "platform/core/bounds.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/di/container.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace game {

void CollisionControl::Inject(engine::di::Container& container) {
  _playerControl = container.TryResolve<IPlayerControl>();
  _attributesControl = container.TryResolve<IAttributesControl>();
}

void CollisionControl::SetModel(game::CollisionModel& modelTemplate) {
  engine::GameObject* copy = engine::GameObject::Instantiate(modelTemplate.gameObject(), &transform());
  // The copy is switched on explicitly, so the template's own active state does not matter.
  copy->SetActive(true);
  collisionModel = copy->GetComponent<game::CollisionModel>();
  damage = 100.0f;
  // Taken from Inject, which therefore has to run before SetModel. A later SetModel call resets
  // both damage and owner.
  owner = _playerControl;
}

void CollisionControl::SetCollidersEnabled(bool enabled) {
  game::CollisionModel* model = collisionModel.get();
  if (!model) return;
  for (engine::Collider* collider : model->Colliders()) collider->SetEnabled(enabled);
}

void CollisionControl::Enable() {
  // The body is handed back to the physics simulation along with its colliders; Disable reverses
  // both, so that a body without colliders does not fall through the ground.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
  SetCollidersEnabled(true);
}

void CollisionControl::Disable() {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  SetCollidersEnabled(false);
}

void CollisionControl::SetLayer(std::string_view layerName) {
  game::CollisionModel* model = collisionModel.get();
  if (!model) return;
  const int layer = engine::Layers::NameToLayer(layerName);
  // A negative index means the name is unknown. Returning here keeps the colliders on the layers
  // they have.
  if (layer < 0) {
    engine::Debug::LogError(engine::Format("CollisionControl: unknown layer {0}", layerName));
    return;
  }
  for (engine::Collider* collider : model->Colliders()) collider->gameObject().SetLayer(layer);
}

void CollisionControl::IgnoreCollision(engine::Collider& other, bool ignore) {
  game::CollisionModel* model = collisionModel.get();
  if (!model) return;
  // The physics call works on one pair of colliders, so it is repeated for each collider of the
  // model.
  for (engine::Collider* collider : model->Colliders())
    engine::Physics::IgnoreCollision(*collider, other, ignore);
}

glm::vec3 CollisionControl::GetWorldCenter() const {
  game::CollisionModel* model = collisionModel.get();
  // Falls back to the object's own position, which also keeps the division below from being by
  // zero.
  if (!model || model->Colliders().empty()) return transform().position();
  glm::vec3 sum(0.0f);
  const auto& colliders = model->Colliders();
  // A plain average that ignores collider size: centres at heights 0.5, 1.0 and 1.8 give 1.1.
  for (engine::Collider* collider : colliders) sum += collider->bounds().center;
  return sum / float(colliders.size());
}

void CollisionControl::RecieveDamage(const IDamageData& data) {
  // Health is not changed here; that is left to whoever listens to the event.
  PlayerRecieveDamaged.Invoke(data);
}

void CollisionControl::ReceiveRagdollImpulse(const RagdollImpulseData& data) {
  PlayerRecieveRagdollImpulse.Invoke(data);
}

bool CollisionControl::IsKinematic() const {
  // Throws whenever it is called, so code holding this object through an interface must not rely
  // on it.
  throw NotImplementedError("CollisionControl.IsKinematic");
}

void CollisionControl::AddForce(glm::vec3, float) {
  throw NotImplementedError("CollisionControl.AddForce");
}

void CollisionControl::OnTriggerEnter(engine::Collider& other) {
  engine::Debug::Log("COLLIDER " + other.gameObject().tag);
  // Listeners hear of the trigger before pickup and damage are handled, and whether or not either
  // applies.
  TriggerEnterEvent.Invoke(other);
  if (other.gameObject().GetComponent<IPickable>() && OnObjectPicked.HasListeners())
    OnObjectPicked.Invoke(PickedData(&other.gameObject()));

  engine::Rigidbody* body = other.attachedRigidbody();
  // Scenery without a rigidbody ends here, as does a hit while damage is zero or less.
  if (!body || damage <= 0.0f) return;
  engine::GameObject& bodyObject = body->gameObject();
  auto* receiver = bodyObject.GetComponent<IDamageable>();
  // The body's object has to carry both a PlayerControl and a damage receiver, so other damageable
  // objects are not hurt through triggers.
  if (!bodyObject.GetComponent<PlayerControl>() || !receiver) return;
  // Tests the layer of the touched collider, not of its body, so a character's colliders on other
  // layers take no damage.
  if (other.gameObject().layer() != engine::Layers::NameToLayer("Character")) return;
  receiver->RecieveDamage(HittingDamage(GetComponent<PlayerControl>(), damage, DamageSource::Weapon));
}

void CollisionControl::OnTriggerStay(engine::Collider& other) {
  TriggerStayEvent.Invoke(other);
}

void CollisionControl::OnContactBegin(const engine::Contact& contact) {
  // Unlike the trigger path, this asks for neither a PlayerControl nor a layer: a damageable
  // object is hurt by contact whatever it is.
  auto* receiver = contact.gameObject().GetComponent<IDamageable>();
  if (!receiver || damage <= 0.0f) return;
  receiver->RecieveDamage(HittingDamage(GetComponent<PlayerControl>(), damage, DamageSource::Weapon));
}

}  // namespace game
