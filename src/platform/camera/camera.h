#pragma once
// Camera: a view of the world drawn into the whole screen.
//
// Conventions of the whole engine:
//   - A camera looks along its object's forward axis (+z), with +y up and +x to the right.
//   - Screen points are drawable pixels with the origin at the top-left corner and y growing
//     downwards: the same as Input::mousePosition() and the interface canvases. A screen point's z
//     is the distance in world units in front of the camera, along its forward axis.
//   - Viewport points are (0, 0) at the top-left corner and (1, 1) at the bottom-right.
//   - fieldOfView is the vertical angle in degrees; the aspect ratio follows engine::Screen unless
//     SetAspect overrides it.
//
// Camera::main() is the enabled camera tagged "MainCamera" (the first one enabled), else the first
// enabled camera of any tag. A camera with a CameraBrain has its pose and lens set by the brain in
// the late phase of every frame: zoom by tweening the live virtual camera's lens (camera_tweens.h)
// and shake with CameraBrain::Shake, since a change made here is overwritten.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace engine {

struct Ray;  // core/ray.h

enum class CameraClearFlags { Sky, SolidColor };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Sky;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;  // cameras draw in ascending depth; main() prefers the tag, not the depth

  static Camera* main();
  static std::vector<Camera*> allCameras();  // enabled cameras in ascending depth

  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }  // <= 0: follow engine::Screen
  void ResetAspect() { _aspect = -1.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  glm::mat4 worldToCameraMatrix() const;  // the view matrix (GL: camera looks down -z)
  glm::mat4 projectionMatrix() const;     // GL clip space, depth -1..1
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;  // z: distance in front of the camera
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;
  Ray ViewportPointToRay(glm::vec2 viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float _aspect = -1.0f;
};

// The same projection as a camera's, for a pose and lens given as values (brain, tests, tools).
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
};
glm::mat4 ViewMatrix(const CameraPose& pose);

}  // namespace engine
