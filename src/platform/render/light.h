#pragma once
// Light and Environment.
//   Light, Directional: the sun (the first enabled one is used); it shines along its object's
//   forward axis and may cast shadows.
//   Light, Point: light from the object's position over range metres, fading to nothing at the
//   range (a glowing blade, stadium lamps). Up to FramePlan::kMaxPointLights (8) of them light a
//   frame: those whose range reaches into the view, nearest the camera first. No shadows.
//   Environment: the sky gradient cameras clear with and the hemispheric ambient light; the first
//   enabled one is used, else the defaults below.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  float range = 10.0f;  // Point
  glm::vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
  bool shadows = true;           // Directional
  float shadowStrength = 0.75f;  // 0: no darkening, 1: shadowed areas get ambient light only

  void OnEnable() override;
  void OnDisable() override;
};

struct EnvironmentSettings {
  glm::vec3 skyTop{0.25f, 0.50f, 0.90f};
  glm::vec3 skyHorizon{0.72f, 0.84f, 0.96f};
  glm::vec3 skyGround{0.42f, 0.46f, 0.40f};
  glm::vec3 ambientSky{0.45f, 0.50f, 0.60f};
  glm::vec3 ambientGround{0.25f, 0.23f, 0.20f};
};

class Environment : public Component {
 public:
  EnvironmentSettings settings;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
