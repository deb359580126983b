/*
 * Does the arithmetic on lenses and poses without stored state: widening the vertical field for
 * narrow views, weighing landscape against portrait, and blending two states.
 */
#include "platform/camera/camera_state.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/compatibility.hpp>

namespace engine {

namespace {
constexpr float kMaxFieldOfView = 150.0f;  // degrees: wider lenses show nothing useful
}  // namespace

float LensSettings::FieldOfViewFor(float aspect) const {
  if (horizontalFit <= 0.0f || aspect <= 0.0f || aspect >= fitAspect) return fieldOfView;
  // Widening is applied to the tangent of the half angle, which is proportional to the visible
  // extent. A 60 degree lens fitted to 16:9 with horizontalFit 1 on a 9:16 view is widened 3.16
  // times, to about 123 degrees.
  const float widen = std::pow(fitAspect / aspect, std::min(horizontalFit, 1.0f));
  const float half = std::atan(std::tan(glm::radians(fieldOfView) * 0.5f) * widen);
  return std::min(glm::degrees(2.0f * half), kMaxFieldOfView);
}

float PortraitWeight(float aspect, float fitAspect) {
  constexpr float kPortrait = 9.0f / 16.0f;
  // The second test keeps the divisor below positive. With fitAspect 16:9, a square view gives
  // 0.64.
  if (aspect >= fitAspect || fitAspect <= kPortrait) return 0.0f;
  return std::clamp((fitAspect - aspect) / (fitAspect - kPortrait), 0.0f, 1.0f);
}

CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState out;
  out.position = glm::mix(a.position, b.position, t);
  // A quaternion and its negative are the same rotation; taking the sign nearer to a gives the
  // short way round.
  glm::quat to = glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation;
  out.rotation = glm::normalize(glm::slerp(a.rotation, to, t));
  out.lens.fieldOfView = glm::mix(a.lens.fieldOfView, b.lens.fieldOfView, t);
  out.lens.nearClipPlane = glm::mix(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
  out.lens.farClipPlane = glm::mix(a.lens.farClipPlane, b.lens.farClipPlane, t);
  out.lens.horizontalFit = glm::mix(a.lens.horizontalFit, b.lens.horizontalFit, t);
  out.lens.fitAspect = glm::mix(a.lens.fitAspect, b.lens.fitAspect, t);
  return out;
}

}  // namespace engine
