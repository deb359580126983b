#pragma once
// Light and Environment.
//   Light: the directional light of the scene (the first enabled one is used); it shines along its
//   object's forward axis and may cast shadows.
//   Environment: the sky gradient cameras clear with and the hemispheric ambient light; the first
//   enabled one is used, else the defaults below.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace engine {

class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
  bool shadows = true;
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
