#pragma once
// CameraState and LensSettings: the pose and lens a virtual camera computes and the brain blends.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// On a view narrower than fitAspect (a phone held upright) a lens may widen its vertical field of
// view to keep part of the horizontal one: horizontalFit 0 keeps the vertical field (the sides are
// cut off), 1 keeps the horizontal field the lens has at fitAspect (more is seen above and below),
// and values between keep the geometric mean share. Views at least fitAspect wide are not changed.
struct LensSettings {
  float fieldOfView = 60.0f;  // vertical, degrees (on a view at least fitAspect wide)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float horizontalFit = 0.0f;
  float fitAspect = 16.0f / 9.0f;

  // The vertical field of view on a view of this aspect (width / height).
  float FieldOfViewFor(float aspect) const;
};

// How far a view of this aspect is from landscape towards portrait: 0 at fitAspect and wider, 1 at
// 9:16 and narrower, linear in between. Virtual cameras blend their portrait screen points by it.
float PortraitWeight(float aspect, float fitAspect);

struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  LensSettings lens;
};

// Blends a to b by t in 0..1: positions and lens linearly, rotations along the shortest arc.
CameraState Lerp(const CameraState& a, const CameraState& b, float t);

}  // namespace engine
