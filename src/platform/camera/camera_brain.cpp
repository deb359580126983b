/*
 * Runs each update in three ordered steps: take the old shake offset off, choose and blend the
 * live view, then add a new offset. The live camera and the blend source are held through handles,
 * so either may vanish between updates. The last blended state stays in _output, which never
 * includes the shake, so an interrupted blend can restart from it. Enabling adds the brain to the
 * system's list and disabling takes it out.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/camera/timeline.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace engine {

void CameraBrain::OnEnable() {
  CameraSystem::Get().brains.push_back(this);
}

void CameraBrain::ReserveDriver() {
  _drivers.reserve(++_boundPlayers);
}

void CameraBrain::AddDriver(TimelinePlayer* player) {
  for (auto& d : _drivers)
    if (d.get() == player) return;
  _drivers.emplace_back(player);
}

void CameraBrain::RemoveDriver(TimelinePlayer* player) {
  // Also clears handles whose player is gone, so dead entries do not pile up.
  std::erase_if(_drivers, [player](const Handle<TimelinePlayer>& d) { return !d || d.get() == player; });
}

float CameraBrain::blendProgress() const {
  return _blending ? _blend.Weight(_blendElapsed) : 1.0f;
}

VirtualCamera* CameraBrain::ChooseLive() const {
  // Drivers are asked in the order they were added, and the first enabled camera wins whatever its
  // priority; a null answer falls through to the next driver.
  for (const auto& d : _drivers) {
    TimelinePlayer* player = d.get();
    if (!player || !player->isActiveAndEnabled()) continue;
    if (VirtualCamera* v = player->CameraFor(*this); v && v->isActiveAndEnabled()) return v;
  }
  CameraSystem* system = CameraSystem::TryGet();
  if (!system) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : system->virtualCameras) {
    // With priorities 10, 20 and 20, the 20 with the larger activation stamp wins.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
      best = v;
  }
  return best;
}

void CameraBrain::ManualUpdate(float dt) {
  // Must come first: with nothing live UpdateLive leaves the pose alone, so an offset left in
  // place would add up from update to update.
  RemoveShakeOffset();
  UpdateLive(dt);
  ApplyShake(dt);
}

void CameraBrain::UpdateLive(float dt) {
  Camera* camera = GetComponent<Camera>();
  const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
  VirtualCamera* live = ChooseLive();
  VirtualCamera* previous = _active.get();

  if (live != previous) {
    if (!live) {
      _active = {};
      _blending = false;
      return;  // nothing live: the camera keeps its pose
    }
    CameraBlend blend = defaultBlend;
    if (!_hasOutput || blend.isCut()) {
      _blending = false;
      live->ResetDamping();
    } else {
      // Blend from the outgoing camera while it still runs; from the frozen current view when a blend
      // was interrupted or the outgoing camera is gone.
      _fromIsSnapshot = _blending || !previous || !previous->isActiveAndEnabled();
      // Stored even while the outgoing camera still runs, so there is a view to hold if it goes
      // away before giving another.
      _fromSnapshot = _output;
      _from = previous;
      _blend = blend;
      _blendElapsed = 0.0f;
      _blending = true;
    }
    _active = live;
  } else if (!live) {
    return;
  } else if (_blending) {
    _blendElapsed += dt;
  }

  CameraState target = live->UpdateState(dt, aspect);
  if (_blending) {
    CameraState from = _fromSnapshot;
    if (!_fromIsSnapshot) {
      VirtualCamera* out = _from.get();
      if (out && out->isActiveAndEnabled())
        from = out->UpdateState(dt, aspect);
      else
        _fromIsSnapshot = true;  // keep the last view it gave
    }
    if (!_fromIsSnapshot) _fromSnapshot = from;
    if (_blendElapsed >= _blend.time) {
      _blending = false;
      _output = target;
    } else {
      _output = Lerp(from, target, _blend.Weight(_blendElapsed));
    }
  } else {
    _output = target;
  }
  _hasOutput = true;
  Apply(_output);
}

void CameraBrain::Apply(const CameraState& state) {
  transform().SetPositionAndRotation(state.position, state.rotation);
  for (VirtualCamera* v : gameObject().GetComponents<VirtualCamera>())
    v->NoteWrittenRotation(transform().rotation());
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = state.lens.fieldOfView;
    camera->nearClipPlane = state.lens.nearClipPlane;
    camera->farClipPlane = state.lens.farClipPlane;
  }
}

}  // namespace engine

namespace engine {

void CameraBrain::Shake(const CameraShake& shake) {
  _shake = shake;
  _shaking = shake.duration > 0.0f;
  _shakeElapsed = 0.0f;
}

// Only stops new offsets; the current one comes off at the next update or on disable.
void CameraBrain::StopShake() {
  _shaking = false;
}

void CameraBrain::OnDisable() {
  RemoveShakeOffset();
  if (CameraSystem* s = CameraSystem::TryGet()) std::erase(s->brains, this);
}

void CameraBrain::RemoveShakeOffset() {
  if (_shakeOffset == glm::vec3(0.0f)) return;
  transform().SetPosition(transform().position() - _shakeOffset);
  _shakeOffset = glm::vec3(0.0f);
}

void CameraBrain::ApplyShake(float dt) {
  if (!_shaking) return;
  _shakeElapsed += dt;
  // The old offset is already off by now, so returning here leaves the camera at its unshaken
  // pose.
  if (_shakeElapsed >= _shake.duration) {
    _shaking = false;
    return;
  }
  // The floor avoids dividing by zero when fadeStart is 1. With the default shake, 0.27 s of 0.3 s
  // is 0.9 of the duration, so fade is (0.9 - 0.75) / 0.25 = 0.6 and the amplitude is 0.4 * 0.1 =
  // 0.04.
  const float fadeLength = std::max(1e-6f, 1.0f - _shake.fadeStart);
  const float fade =
      glm::clamp((_shakeElapsed / _shake.duration - _shake.fadeStart) / fadeLength, 0.0f, 1.0f);
  const float amplitude = (1.0f - fade) * _shake.magnitude;
  const float right = amplitude * _shake.axes.x * (2.0f * Random::value() - 1.0f);
  const float up = amplitude * _shake.axes.y * (2.0f * Random::value() - 1.0f);
  const glm::quat rotation = transform().rotation();
  _shakeOffset = rotation * glm::vec3(right, up, 0.0f);
  transform().SetPosition(transform().position() + _shakeOffset);
}

}  // namespace engine
