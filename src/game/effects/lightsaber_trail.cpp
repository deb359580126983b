/*
 * Turns the path of an object into a ribbon mesh. Iterate stores sections in world space, and
 * UpdateTrail removes the expired ones from the back, then writes the rest into the mesh shared
 * with the MeshFilter. The remaining methods change only the length in seconds, its target and the
 * rate between them, which UpdateTrail applies using the frame time it is given.
 */
#include "game/effects/lightsaber_trail.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void LightsaberTrail::OnCreate() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<engine::MeshFilter>();
  if (!filter->mesh) filter->mesh = std::make_shared<engine::Mesh>("LightsaberTrail");
  mesh = filter->mesh;
  meshRenderer = GetComponent<engine::MeshRenderer>();
  // No renderer is added here; without one the material stays null and SetTrailColor does nothing.
  if (meshRenderer) trailMaterial = &meshRenderer->material();
}

void LightsaberTrail::Iterate(float iterateTime) {
  position = transform().position();
  now = iterateTime;
  if (!sections.empty()) {
    // Compares squares to spare a root: a minDistance of 0.1 needs a squared distance above 0.01.
    // An object at rest adds no sections, so its ribbon ages away.
    glm::vec3 d = sections.front().point - position;
    if (glm::dot(d, d) <= minDistance * minDistance) return;
  }
  currentSection = TronTrailSection(position, now);
  currentSection.upDir = alwaysUp ? glm::vec3(0, 1, 0) : transform().TransformDirection(glm::vec3(0, 1, 0));
  sections.insert(sections.begin(), currentSection);  // a few dozen sections: cheap to shift
}

void LightsaberTrail::UpdateTrail(float currentTime, float deltaTime) {
  // Cleared before the early return, so a trail with fewer than two sections shows nothing.
  if (mesh) mesh->Clear();
  while (!sections.empty() && currentTime > sections.back().time + time) sections.pop_back();
  if (sections.size() < 2) return;

  const size_t n = sections.size();
  vertices.resize(2 * n);
  colors.resize(2 * n);
  uv.resize(2 * n);
  // The mesh is drawn in the object's space, so world points are converted on each rebuild;
  // otherwise the old ribbon would move along with the object.
  localSpaceTransform = transform().worldToLocalMatrix();
  for (size_t i = 0; i < n; ++i) {
    const TronTrailSection& s = sections[i];
    // With a length of 2 s, a section 0.5 s old gets u = 0.25 and a quarter of the blend. The
    // newest is pinned to 0.
    float u = i == 0 ? 0.0f : std::clamp((currentTime - s.time) / time, 0.0f, 1.0f);
    vertices[2 * i] = glm::vec3(localSpaceTransform * glm::vec4(s.point, 1.0f));
    vertices[2 * i + 1] = glm::vec3(localSpaceTransform * glm::vec4(s.point + s.upDir * height, 1.0f));
    uv[2 * i] = {u, 0.0f};
    uv[2 * i + 1] = {u, 1.0f};
    colors[2 * i] = colors[2 * i + 1] = glm::mix(startColor, endColor, u);
  }
  // Each neighbouring pair of sections makes one quad of two triangles: 3 sections give 12
  // indices, the first quad being 0, 1, 2 and 2, 1, 3.
  _triangles.resize(6 * (n - 1));
  for (uint32_t i = 0; i + 1 < n; ++i) {
    uint32_t* t = &_triangles[6 * i];
    t[0] = 2 * i, t[1] = 2 * i + 1, t[2] = 2 * i + 2;
    t[3] = 2 * i + 2, t[4] = 2 * i + 1, t[5] = 2 * i + 3;
  }
  if (mesh) {
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->SetUV(uv);
    mesh->SetTriangles(_triangles);
    mesh->RecalculateBounds();
  }

  // Move the trail's length towards the one asked for, without passing it.
  float step = timeTransitionSpeed * deltaTime;
  if (time < desiredTime)
    time = std::min(time + step, desiredTime);
  else if (time > desiredTime)
    time = std::max(time - step, desiredTime);
}

void LightsaberTrail::StartTrail(float timeToTweenTo, float fadeInTime) {
  desiredTime = timeToTweenTo;
  // Going from 0 to 2 s with a fadeInTime of 0.5 sets a rate of 4 per second. fadeInTime must be
  // above zero.
  if (time != desiredTime) timeTransitionSpeed = std::abs(desiredTime - time) / fadeInTime;
  // At zero length a section would expire as soon as the clock moved on.
  if (time <= 0.0f) time = 0.01f;
}

void LightsaberTrail::SetTime(float trailTime, float timeToTweenTo, float tweenSpeed) {
  time = trailTime;
  desiredTime = timeToTweenTo;
  timeTransitionSpeed = tweenSpeed;
  // Clearing also resets the target to zero, overriding timeToTweenTo.
  if (time <= 0.0f) ClearTrail();
}

void LightsaberTrail::FadeOut(float fadeTime) {
  desiredTime = 0.0f;
  if (time > 0.0f) timeTransitionSpeed = time / fadeTime;
}

void LightsaberTrail::ClearTrail() {
  desiredTime = 0.0f;
  time = 0.0f;
  if (mesh) {
    mesh->Clear();
    sections.clear();
  }
}

void LightsaberTrail::SetTrailColor(glm::vec4 color) {
  if (trailMaterial) trailMaterial->SetColor("_TintColor", color);
}

void LightsaberTrailController::OnFirstFrame() {
  lightsaberTrail = GetComponent<LightsaberTrail>();
}

void LightsaberTrailController::OnUpdate() {
  if (!lightsaberTrail) return;
  // Recording comes first, so a section added now is in this frame's ribbon.
  lightsaberTrail->Iterate(engine::Time::time());
  lightsaberTrail->UpdateTrail(engine::Time::time(), 0.0f);
}

}  // namespace game
