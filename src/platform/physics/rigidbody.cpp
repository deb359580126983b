/*
 * Routes a component's settings, velocities, poses and forces to a Bullet body, or keeps them for
 * later while there is none. _state is the switch: it is null until the world holds a body, and
 * until then setters only store fields, pending velocities or the object's transform, and forces
 * are dropped. Settings are stored first and then pushed through ApplySettings. Teleports write
 * the transform and the body together, while MovePosition and MoveRotation only leave a target in
 * _state for the next step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // Nothing is removed when no body state is left or when LiveWorld gives no world.
  if (PhysicsWorld* w = _state ? LiveWorld(_world) : nullptr) w->impl().RemoveBody(*this, false);
}

void Rigidbody::OnEnable() {
  // _world must be set before a body exists, because other methods use it without a check once
  // _state is set.
  _world = &PhysicsWorld::Get();
  _world->impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = LiveWorld(_world)) w->impl().RemoveBody(*this);
}

void Rigidbody::ApplySettings() {
  if (_state) _state->rb->_world->impl().ApplyBodySettings(*_state);
}

void Rigidbody::SetMass(float mass) {
  _mass = mass;
  ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = drag;
  ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  ApplySettings();
  // A sleeping body is not simulated, so without this it would not react to the new gravity
  // setting until something else woke it.
  if (_state) _state->body->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Switching to dynamic puts the body at rest, so a repeated call with the same value must not
  // reach the world and stop a moving body.
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (_state) _world->impl().SetKinematic(*_state);
}

void Rigidbody::SetConstraints(uint32_t flags) {
  _constraints = flags;
  ApplySettings();
  if (_state) {
    btRigidBody* b = _state->body.get();
    // Bullet's velocity setters do not apply the axis factors, so motion along a newly locked axis
    // is removed by hand. A velocity of (3, 2, 0) with factor (1, 0, 1) becomes (3, 0, 0).
    // ApplySettings runs first so that the factors read here follow the new flags.
    b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
  }
}

bool Rigidbody::freezeRotation() const {
  // Compares with the whole mask: having only some of its bits set does not count as frozen.
  return (_constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? (_constraints | RigidbodyConstraints::FreezeRotation)
                        : (_constraints & ~uint32_t(RigidbodyConstraints::FreezeRotation)));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  _detection = mode;
  ApplySettings();
}

void Rigidbody::SetIgnoreGroup(uint32_t group) {
  _ignoreGroup = group;
  if (!_state) return;
  PhysicsWorldImpl& w = _world->impl();
  w.MarkRefresh(_state->record);
  // Triggers have records of their own, so refreshing the body's record alone would leave them
  // with the old group.
  for (ColliderState* t : _state->triggers) w.MarkRefresh(t->ownRecord);
}

glm::vec3 Rigidbody::velocity() const {
  return _state ? ToGlm(_state->body->getLinearVelocity()) : _pendingVelocity;
}

void Rigidbody::SetVelocity(glm::vec3 v) {
  if (!_state) {
    _pendingVelocity = v;
    return;
  }
  _state->body->setLinearVelocity(ToBt(v) * _state->body->getLinearFactor());
  _state->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return _state ? ToGlm(_state->body->getAngularVelocity()) : _pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  if (!_state) {
    _pendingAngularVelocity = w;
    return;
  }
  _state->body->setAngularVelocity(ToBt(w) * _state->body->getAngularFactor());
  _state->body->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
  if (!_state) return _pendingVelocity;
  const btRigidBody* b = _state->body.get();
  // Bullet expects the point relative to the centre of mass, in world axes.
  return ToGlm(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::position() const {
  // Bullet's own body transform sits at the centre of mass, which may differ from the object's
  // origin, so the pose is read through ObjectPose.
  return _state ? ToGlm(_state->ObjectPose().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  return _state ? ToGlm(_state->ObjectPose().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(glm::vec3 p) {
  transform().SetPosition(p);
  if (!_state) return;
  btTransform tr = _state->ObjectPose();
  tr.setOrigin(ToBt(p));
  _state->SetObjectPose(tr, true);
  _state->body->activate(true);
  // Drops a target left by an earlier MovePosition, which would otherwise pull the body away from
  // here in the next step. A pending MoveRotation stays.
  _state->hasMovePosition = false;
  _world->impl().aabbsDirty = true;
  // The object was moved to the body's pose: nothing to push before the next step.
  _state->record.signature = 0;
}

// The counterpart of SetPosition: the origin is kept, and only a pending MoveRotation is
// cancelled.
void Rigidbody::SetRotation(glm::quat r) {
  transform().SetRotation(r);
  if (!_state) return;
  btTransform tr = _state->ObjectPose();
  tr.setRotation(ToBt(r));
  _state->SetObjectPose(tr, true);
  _state->body->activate(true);
  _state->hasMoveRotation = false;
  _world->impl().aabbsDirty = true;
  _state->record.signature = 0;
}

void Rigidbody::MovePosition(glm::vec3 p) {
  if (!_state) {
    transform().SetPosition(p);
    return;
  }
  // Only the target is stored, so of several calls before a step the last one wins.
  _state->hasMovePosition = true;
  _state->movePosition = ToBt(p);
}

void Rigidbody::MoveRotation(glm::quat r) {
  if (!_state) {
    transform().SetRotation(r);
    return;
  }
  _state->hasMoveRotation = true;
  _state->moveRotation = ToBt(r);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!_state || _isKinematic) return;
  btRigidBody* b = _state->body.get();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet takes a force, so the acceleration is multiplied by the mass: with mass 2 the
      // inverse is 0.5, and 3 / 0.5 gives a force of 6.
      b->applyCentralForce(f / b->getInvMass());
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Bullet applies the axis factors itself in the force and impulse calls, but not in this
      // setter.
      b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
      break;
  }
  b->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!_state || _isKinematic) return;
  btRigidBody* b = _state->body.get();
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      // Torque = I·α, with I the world inertia tensor (inverse of Bullet's inverse).
      const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
      // An inverse tensor with a zero axis has determinant 0 and cannot be inverted, so no torque
      // is applied then.
      if (std::fabs(inv.determinant()) > 1e-12f) b->applyTorque(inv.inverse() * t);
      break;
    }
    case ForceMode::Impulse:
      b->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
      break;
  }
  b->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (!_state || _isKinematic) return;
  btRigidBody* b = _state->body.get();
  const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
  // Turns the two mass-independent modes into a force or an impulse. The kinematic check above
  // comes before this division.
  const float mass = 1.0f / b->getInvMass();
  switch (mode) {
    case ForceMode::Force:
      b->applyForce(ToBt(force), rel);
      break;
    case ForceMode::Acceleration:
      b->applyForce(ToBt(force) * mass, rel);
      break;
    case ForceMode::Impulse:
      b->applyImpulse(ToBt(force), rel);
      break;
    case ForceMode::VelocityChange:
      b->applyImpulse(ToBt(force) * mass, rel);
      break;
  }
  b->activate(true);
}

void Rigidbody::Sleep() {
  if (!_state) return;
  btRigidBody* b = _state->body.get();
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  // Forced, because the plain setter leaves a body marked DISABLE_DEACTIVATION unchanged. The
  // velocities are cleared first so that it does not wake with old motion.
  b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!_state) return;
  // activate would only mark a sleeping kinematic body active, and Bullet could then put it back
  // to sleep.
  if (_isKinematic)
    _state->body->forceActivationState(DISABLE_DEACTIVATION);
  else
    _state->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return _state && _state->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
