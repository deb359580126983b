/*
 * Finds the enabled cameras and converts points and rays between world, viewport and screen space.
 * Cameras enter the camera system's list when enabled and leave it when disabled, and main() and
 * allCameras() read that list. Points go to the screen through the view-projection matrix, but
 * come back by way of the field of view, aspect and pose, so a change to one path needs the same
 * change in the other. The screen versions only scale the viewport ones by the pixel size.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/camera_system.h"
#include "platform/core/ray.h"
#include "platform/core/screen.h"

namespace engine {

glm::mat4 ViewMatrix(const CameraPose& pose) {
  // The camera looks along its +z; GL cameras look down -z, hence the flip of z.
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
  // The flip is applied after the inverse, in camera space: a point 5 units ahead goes from z = 5
  // to z = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Camera* Camera::main() {
  CameraSystem* system = CameraSystem::TryGet();
  if (!system) return nullptr;
  for (Camera* c : system->cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return system->cameras.empty() ? nullptr : system->cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
  CameraSystem* system = CameraSystem::TryGet();
  if (!system) return {};
  std::vector<Camera*> out = system->cameras;
  // Sorts a copy, because main() relies on the list staying in enabling order; cameras of equal
  // depth keep that order here too.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::OnEnable() {
  CameraSystem::Get().cameras.push_back(this);
}

void Camera::OnDisable() {
  if (CameraSystem* s = CameraSystem::TryGet()) std::erase(s->cameras, this);
}

float Camera::aspect() const {
  return _aspect > 0.0f ? _aspect : float(Screen::width()) / float(Screen::height());
}
int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}

glm::mat4 Camera::worldToCameraMatrix() const {
  return ViewMatrix({transform().position(), transform().rotation()});
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
  // Keeps the division finite for points level with the camera, where w is 0. Behind the camera w
  // is negative and x and y come out mirrored, so callers must check that the returned z is
  // positive.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  glm::vec2 ndc(clip.x / w, clip.y / w);
  float distance = glm::dot(world - transform().position(), transform().forward());
  // Clip-space y grows upwards and viewport y downwards, so ndc.y = 1 becomes 0, the top edge.
  return {(ndc.x + 1.0f) * 0.5f, (1.0f - ndc.y) * 0.5f, distance};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

namespace {
// The camera-space direction (z = 1) through a viewport point.
glm::vec3 ViewportDirection(const Camera& c, glm::vec2 viewport) {
  // Half the view's height at distance 1: 60 degrees gives about 0.577, so viewport y 0 maps to
  // 0.577, 0.5 to 0 and 1 to -0.577.
  float tanHalf = std::tan(glm::radians(c.fieldOfView) * 0.5f);
  return {(viewport.x * 2.0f - 1.0f) * tanHalf * c.aspect(), (1.0f - viewport.y * 2.0f) * tanHalf, 1.0f};
}
}  // namespace

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  // The direction has z = 1, so viewport.z is the depth along the forward axis, not the length of
  // the slanted line to the point.
  glm::vec3 local = ViewportDirection(*this, glm::vec2(viewport)) * viewport.z;
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  glm::vec3 local = ViewportDirection(*this, viewport);
  glm::quat r = transform().rotation();
  // For the same reason the scaled start lies on the near plane at every viewport point, not on a
  // sphere around the camera.
  return Ray(transform().position() + r * (local * nearClipPlane), r * local);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return ViewportPointToRay({screen.x / float(pixelWidth()), screen.y / float(pixelHeight())});
}

}  // namespace engine
