#pragma once
// IPlayerControl: how the rest of the game talks to a character body (a footballer, a defender or
// the goalkeeper). The body is a PlayerControl on the character's root object; its controls
// (attributes, collision, animation, view, anchors, ragdoll) stay behind this interface.
//
// Events are raised by the body as its controls report:
//   PlayerAttributeChangedEvent (name, old text, new text), PlayerAttributeChangedParsedEvent
//   (name, old, new): an attribute changed through the attributes control;
//   PlayerDamageTakenEvent (old, new): health went down or stayed;
//   PlayerStartDyingEvent: health reached zero (the ragdoll goes limp, the collisions stop);
//   PlayerDiedEvent, then PlayerDiedEventNoArgs: the death animation's "Die" event fired (the
//   root object is deactivated right after);
//   PlayerAnimationEventCall (name): a named clip event of the model ("Strike", "Die", ...);
//   PlayerTriggerEnterEvent / PlayerTriggerStayEvent (collider): a collider entered, or stays in,
//   one of the character's trigger colliders;
//   PlayerOnDeltaPosition / PlayerOnDeltaRotation: the model's root motion.
#include <optional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/event.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine
namespace engine::animation {
class AimIK;
class Animator;
}  // namespace engine::animation

namespace game {

class IActor;
class ICollisionControl;
class IOverheadView;

class IPlayerControl {
 public:
  virtual ~IPlayerControl() = default;

  virtual ICollisionControl* collisionControl() const = 0;
  // The character's root object.
  virtual engine::Transform& transform() const = 0;
  // The animation controller and the aiming solver of the current model (nullptr without model).
  virtual engine::animation::Animator* animator() const = 0;
  virtual engine::Rigidbody* rigidBody() const = 0;
  virtual engine::animation::AimIK* aimIK() const = 0;
  // The actor that drives this body (nullptr until the factory gives it one).
  virtual IActor* actor() const = 0;
  // The forward direction of the visible model.
  virtual glm::vec3 GetViewVector() const = 0;

  engine::Event<const std::string&, const std::string&, const std::string&> PlayerAttributeChangedEvent;
  engine::Event<const std::string&, float, float> PlayerAttributeChangedParsedEvent;
  engine::Event<IPlayerControl*> PlayerStartDyingEvent;
  engine::Event<IPlayerControl*> PlayerDiedEvent;
  engine::Event<> PlayerDiedEventNoArgs;
  engine::Event<const std::string&> PlayerAnimationEventCall;
  engine::Event<float, float> PlayerDamageTakenEvent;
  engine::Event<engine::Collider&> PlayerTriggerEnterEvent;
  engine::Event<engine::Collider&> PlayerTriggerStayEvent;
  engine::Event<glm::vec3> PlayerOnDeltaPosition;
  engine::Event<glm::quat> PlayerOnDeltaRotation;

  // Animation parameters of the current model's controller.
  virtual void SetBool(std::string_view name, bool value) = 0;
  virtual void SetFloat(std::string_view name, float value) = 0;
  virtual void SetInteger(std::string_view name, int value) = 0;
  virtual void SetTrigger(std::string_view name) = 0;

  // Every collider of the character ignores (true) or again meets (false) the given collider.
  virtual void IgnoreCollision(engine::Collider& collider, bool ignore) = 0;
  // The named anchor point ("SoccerBallLocator", "AimingLocator", "HUDLocator"), or nullptr.
  virtual engine::Transform* GetServiceLocator(std::string_view name) const = 0;
  // The centre of the character's colliders, in world space.
  virtual glm::vec3 GetBodyCenter() const = 0;
  // The character's overhead display, or nullptr when it has none.
  virtual IOverheadView* overheadView() const = 0;

  // The attribute indexer: the float of the attributes model behind "health", "money" or "speed"
  // (read and write; a tween may drive it), or nullptr for another name or before the model is
  // given. Writing through it raises no event.
  virtual float* Attribute(std::string_view name) const = 0;
  std::optional<float> GetAttribute(std::string_view name) const {
    if (float* value = Attribute(name)) return *value;
    return std::nullopt;
  }
  // Writing another name does nothing.
  void SetAttribute(std::string_view name, float value) const {
    if (float* field = Attribute(name)) *field = value;
  }
};

}  // namespace game
