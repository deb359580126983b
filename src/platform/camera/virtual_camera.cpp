#include "platform/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_system.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

// Fraction of the remaining way covered in dt, for a damping time that covers 99 % of it.
float DampFraction(float damping, float dt) {
  if (damping <= 0.0f || dt <= 0.0f) return 1.0f;
  constexpr float kLn100 = 4.60517019f;
  return 1.0f - std::exp(-kLn100 * dt / damping);
}

// Camera-space direction (z = 1) of a viewport point, y of the viewport growing downwards.
glm::vec3 ScreenDirection(float screenX, float screenY, float fieldOfView, float aspect) {
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  return {(screenX - 0.5f) * 2.0f * tanHalf * aspect, (0.5f - screenY) * 2.0f * tanHalf, 1.0f};
}

// The stage's screen point on a view of this portrait weight.
glm::vec2 ScreenPoint(float x, float y, const PortraitScreen& portrait, float weight) {
  if (!portrait.set || weight <= 0.0f) return {x, y};
  return glm::mix(glm::vec2(x, y), glm::vec2(portrait.screenX, portrait.screenY), weight);
}

float WrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

}  // namespace

Transform* VirtualCamera::follow() const {
  GameObject* o = _follow.get();
  return o ? &o->transform() : nullptr;
}
Transform* VirtualCamera::lookAt() const {
  GameObject* o = _lookAt.get();
  return o ? &o->transform() : nullptr;
}
void VirtualCamera::SetFollow(Transform* target) {
  _follow = target ? Handle<GameObject>(&target->gameObject()) : Handle<GameObject>();
}
void VirtualCamera::SetLookAt(Transform* target) {
  _lookAt = target ? Handle<GameObject>(&target->gameObject()) : Handle<GameObject>();
}

void VirtualCamera::OnEnable() {
  CameraSystem& system = CameraSystem::Get();
  system.virtualCameras.push_back(this);
  _activationStamp = system.NextActivationStamp();
  _hasPrevious = false;
}

void VirtualCamera::OnDisable() {
  if (CameraSystem* s = CameraSystem::TryGet()) std::erase(s->virtualCameras, this);
}

void VirtualCamera::Prioritize() {
  if (CameraSystem* s = CameraSystem::TryGet()) _activationStamp = s->NextActivationStamp();
}

bool VirtualCamera::isLive() const {
  CameraSystem* s = CameraSystem::TryGet();
  if (!s) return false;
  return std::any_of(s->brains.begin(), s->brains.end(),
                     [this](CameraBrain* b) { return b->ActiveVirtualCamera() == this; });
}

const CameraState& VirtualCamera::UpdateState(float dt, float aspect) {
  Transform& self = transform();
  const bool snap = !_hasPrevious || dt <= 0.0f;
  CameraState next;
  const float adaptation = std::clamp(portraitAdaptation, 0.0f, 1.0f);
  next.lens = lens;
  next.lens.horizontalFit *= adaptation;
  next.lens.fieldOfView = next.lens.FieldOfViewFor(aspect);
  next.lens.horizontalFit = 0.0f;  // applied: the state is the lens for this view as it is
  const float portraitWeight = PortraitWeight(aspect, lens.fitAspect) * adaptation;
  // The body measures along the basis: the object's rotation as someone other than the camera
  // system last set it (the scene, a tween, game code). The aim's own result is not fed back, or a
  // body and a composer framing different points would turn the camera further every frame.
  const glm::quat current = self.rotation();
  if (!_hasBasis || std::abs(glm::dot(current, _observed)) < 0.9999999f) {
    _basis = current;
    _hasBasis = true;
  }
  glm::quat rotation = _basis;
  glm::vec3 position = self.position();

  Transform* followTarget = follow();
  if (bodyMode == BodyMode::FramingBody && followTarget) {
    glm::vec3 target = followTarget->position() + body.trackedObjectOffset;
    const glm::vec2 at = ScreenPoint(body.screenX, body.screenY, body.portrait, portraitWeight);
    glm::vec3 local = ScreenDirection(at.x, at.y, next.lens.fieldOfView, aspect) * body.cameraDistance;
    // A portrait view sees the pitch from higher up: the basis tilts down about its own side axis.
    const glm::quat seen =
        rotation * glm::angleAxis(glm::radians(body.portraitPitch * portraitWeight), glm::vec3(1, 0, 0));
    glm::vec3 desired = target - seen * local;
    if (snap) {
      position = desired;
    } else {
      // Damp each camera-local axis on its own, from where the camera was last frame.
      glm::vec3 delta = glm::inverse(rotation) * (desired - _state.position);
      delta.x *= DampFraction(body.xDamping, dt);
      delta.y *= DampFraction(body.yDamping, dt);
      delta.z *= DampFraction(body.zDamping, dt);
      position = _state.position + rotation * delta;
    }
  }

  Transform* aimTarget = lookAt();
  if (aimMode == AimMode::Composer && aimTarget) {
    glm::vec3 target = aimTarget->position() + composer.trackedObjectOffset;
    glm::vec3 toTarget = target - position;
    if (glm::dot(toTarget, toTarget) > 1e-8f) {
      // Pitch and yaw (no roll) that put the target at the composer's screen point: first the
      // pitch that gives the target's camera-space direction the target's world height, then the
      // yaw that turns it onto the target's bearing.
      glm::vec3 d = glm::normalize(toTarget);
      const glm::vec2 at = ScreenPoint(composer.screenX, composer.screenY, composer.portrait, portraitWeight);
      glm::vec3 v = glm::normalize(ScreenDirection(at.x, at.y, next.lens.fieldOfView, aspect));
      float h = std::sqrt(v.y * v.y + v.z * v.z);
      float pitchRad = std::atan2(v.y, v.z) - std::asin(std::clamp(d.y / h, -1.0f, 1.0f));
      glm::vec3 u(v.x, 0.0f, v.y * std::sin(pitchRad) + v.z * std::cos(pitchRad));
      float yaw = glm::degrees(std::atan2(d.x, d.z) - std::atan2(u.x, u.z));
      float pitch = glm::degrees(pitchRad);
      if (!snap) {
        glm::vec3 prevFwd = _state.rotation * glm::vec3(0, 0, 1);
        float prevYaw = glm::degrees(std::atan2(prevFwd.x, prevFwd.z));
        float prevPitch = glm::degrees(std::asin(std::clamp(-prevFwd.y, -1.0f, 1.0f)));
        yaw = prevYaw + WrapDegrees(yaw - prevYaw) * DampFraction(composer.horizontalDamping, dt);
        pitch = prevPitch + (pitch - prevPitch) * DampFraction(composer.verticalDamping, dt);
      }
      rotation = Transform::Euler({pitch, yaw, 0.0f});
    }
  }

  next.position = position;
  next.rotation = rotation;
  _state = next;
  _hasPrevious = true;
  if (bodyMode != BodyMode::None || aimMode != AimMode::None) self.SetPositionAndRotation(position, rotation);
  _observed = self.rotation();
  return _state;
}

}  // namespace engine
