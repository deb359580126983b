#pragma once
// CameraState and LensSettings: the pose and lens a virtual camera computes and the brain blends.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct LensSettings {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
};

struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  LensSettings lens;
};

// Blends a to b by t in 0..1: positions and lens linearly, rotations along the shortest arc.
CameraState Lerp(const CameraState& a, const CameraState& b, float t);

}  // namespace engine
