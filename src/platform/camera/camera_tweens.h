#pragma once
// CameraTweens: tweens of a virtual camera's lens and framing. The brain copies the live virtual
// camera's lens to the Camera every update, so a zoom is a tween of the virtual camera, never of
// Camera::fieldOfView. Each tween is linked to the virtual camera's object (killed with it) and
// starts from the value the camera has when the tween starts.
//
//   CameraTweens::FieldOfView(playCamera, 65.0f, 1.0f)->SetRealTime();
//   CameraTweens::FramingOffset(playCamera, {1.32f, 0.52f, -0.48f}, 1.0f)->SetRealTime();
//   Tweens::LocalRotate(playCamera.transform(), Transform::Euler({0, -13.71f, 0}), 1.0f);
#include <memory>

#include <glm/vec3.hpp>

#include "platform/tween/value_tween.h"

namespace engine {

class VirtualCamera;

class CameraTweens {
 public:
  static std::shared_ptr<ValueTween<float>> FieldOfView(VirtualCamera& camera, float end, float duration);
  // The framing body's tracked-object offset and camera distance.
  static std::shared_ptr<ValueTween<glm::vec3>> FramingOffset(VirtualCamera& camera, glm::vec3 end,
                                                              float duration);
  static std::shared_ptr<ValueTween<float>> CameraDistance(VirtualCamera& camera, float end, float duration);
  // How much of the narrow-view adaptation applies (VirtualCamera::portraitAdaptation).
  static std::shared_ptr<ValueTween<float>> PortraitAdaptation(VirtualCamera& camera, float end,
                                                               float duration);
};

}  // namespace engine
