/*
 * Turns a 2D move vector into rotation, animation parameters and velocity on the character, which
 * must be set before these methods are called. The look-at flag decides whether Rotate or Move
 * sets the facing, and the target stored by SetTarget is used only by the latter. A velocity stays
 * on the body until the next move or HoldMoveVector.
 */
#include "game/actors/actor_locomotion.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/actors/i_player_control.h"
#include "platform/animation/aim_ik.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

float ActorLocomotion::Angle360(glm::vec2 p1, glm::vec2 p2, glm::vec2 o) {
  glm::vec2 f, g;
  if (o == glm::vec2(0.0f)) {
    f = glm::normalize(p1);
    g = glm::normalize(p2);
  } else {
    f = glm::normalize(p1 - o);
    g = glm::normalize(p2 - o);
  }
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos would return
  // NaN, hence the clamp.
  const float alpha = glm::degrees(std::acos(glm::clamp(glm::dot(f, g), -1.0f, 1.0f)));
  const float crossZ = f.x * g.y - f.y * g.x;
  // From (0, 1) to (1, 0) crossZ is -1 and alpha 90, giving 270. The fmod turns a result that
  // rounds to 360 into 0.
  return crossZ < 0.0f ? std::fmod(360.0f - alpha, 360.0f) : alpha;
}

void ActorLocomotion::SetMoveVector(glm::vec2 v) {
  // A zero vector has no direction to normalise. The negated test also rejects a NaN length.
  if (!(glm::length(v) > 0.0f)) return;
  // Rotate comes first because Move takes its direction from the new facing.
  Rotate(v);
  Move(v);
}

void ActorLocomotion::Rotate(glm::vec2 v) {
  if (_lookAt) return;
  const float a = Angle360({0.0f, 1.0f}, glm::normalize(v), {0.0f, 0.0f});
  _playerControl->transform().SetRotation(glm::angleAxis(glm::radians(-a), kUp));
}

void ActorLocomotion::Move(glm::vec2 v) {
  engine::Transform& t = _playerControl->transform();
  _playerControl->SetBool("Move", true);
  glm::vec3 direction;
  if (!_lookAt) {
    _playerControl->SetFloat("Velocity X", 0.0f);
    _playerControl->SetFloat("Velocity Z", glm::length(v) * 100.0f);
    direction = t.forward();
  } else {
    // Must precede the conversion below, which expresses the world direction in the frame of the
    // new facing.
    t.LookAt(_target);
    const glm::vec3 world(v.x, 0.0f, v.y);
    const glm::vec3 local = t.InverseTransformDirection(world);
    _playerControl->SetFloat("Velocity X", local.x * 10.0f);
    _playerControl->SetFloat("Velocity Z", local.z * 10.0f);
    direction = glm::normalize(world);
  }
  if (engine::Rigidbody* body = _playerControl->rigidBody())
    body->SetVelocity(direction * (Speed() + speedModifier));
}

void ActorLocomotion::HoldMoveVector() {
  _playerControl->SetBool("Move", false);
  _playerControl->SetFloat("Velocity X", 0.0f);
  _playerControl->SetFloat("Velocity Z", 0.0f);
  if (engine::Rigidbody* body = _playerControl->rigidBody()) body->SetVelocity(glm::vec3(0.0f));
}

void ActorLocomotion::DeltaPosition(glm::vec3 d) {
  engine::Transform& t = _playerControl->transform();
  t.SetLocalPosition(t.localPosition() + d);
}

void ActorLocomotion::DeltaRotation(glm::quat q) {
  engine::Transform& t = _playerControl->transform();
  // With q on the left, the turn is about the parent's axes, not the character's own.
  t.SetLocalRotation(q * t.localRotation());
}

void ActorLocomotion::SetTarget(glm::vec3 position) {
  _target = position;
  if (engine::Transform* locator = _playerControl->GetServiceLocator("AimingLocator"))
    locator->SetPosition(position);
}

void ActorLocomotion::SetAim(bool aim) {
  _aim = aim;
  engine::animation::AimIK* ik = _playerControl->aimIK();
  if (!ik) return;
  if (aim) {
    // The target is assigned before enabling, so the solver does not start on an earlier one.
    ik->SetTarget(_playerControl->GetServiceLocator("AimingLocator"));
    ik->SetEnabled(true);
  } else {
    ik->SetEnabled(false);
  }
}

float ActorLocomotion::Speed() const {
  if (float* speed = _playerControl->Attribute("speed")) return *speed;
  if (!_reportedNoSpeed) {
    _reportedNoSpeed = true;
    engine::Debug::LogError("Attribute model doesn't contain requested attrName field speed");
  }
  return 0.0f;
}

}  // namespace game
