#include "platform/camera/camera_state.h"

#include <glm/gtx/compatibility.hpp>

namespace engine {

CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState out;
  out.position = glm::mix(a.position, b.position, t);
  glm::quat to = glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation;
  out.rotation = glm::normalize(glm::slerp(a.rotation, to, t));
  out.lens.fieldOfView = glm::mix(a.lens.fieldOfView, b.lens.fieldOfView, t);
  out.lens.nearClipPlane = glm::mix(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
  out.lens.farClipPlane = glm::mix(a.lens.farClipPlane, b.lens.farClipPlane, t);
  return out;
}

}  // namespace engine
