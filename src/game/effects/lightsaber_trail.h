#pragma once
// LightsaberTrail: a fading ribbon behind a moving object. Iterate() records a timestamped section
// whenever the object has moved far enough; UpdateTrail() drops sections older than `time` and
// rebuilds the ribbon as a quad strip, newest section first, with age mapped to the texture's u
// and to a colour blend from startColor to endColor. The ribbon's length in time can be faded in,
// out or set; LightsaberTrailController drives a trail every frame.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

struct TronTrailSection {
  TronTrailSection() = default;
  TronTrailSection(glm::vec3 p, float t) : point(p), time(t) {}
  glm::vec3 point{0.0f};
  glm::vec3 upDir{0.0f, 1.0f, 0.0f};
  float time = 0.0f;
};

class LightsaberTrail : public engine::Component {
 public:
  float height = 2.0f;
  float time = 2.0f;
  bool alwaysUp = false;
  float minDistance = 0.1f;
  float timeTransitionSpeed = 1.0f;
  float desiredTime = 2.0f;
  glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};

  glm::vec3 position{0.0f};
  float now = 0.0f;
  TronTrailSection currentSection;
  glm::mat4 localSpaceTransform{1.0f};
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uv;
  engine::MeshRenderer* meshRenderer = nullptr;
  engine::Material* trailMaterial = nullptr;
  std::vector<TronTrailSection> sections;  // newest first (reused: no allocation per section)

  void OnCreate() override;

  void Iterate(float iterateTime);
  void UpdateTrail(float currentTime, float deltaTime);

  void StartTrail(float timeToTweenTo, float fadeInTime);
  void SetTime(float trailTime, float timeToTweenTo, float tweenSpeed);
  void FadeOut(float fadeTime);
  void ClearTrail();
  void SetTrailColor(glm::vec4 color);

 private:
  std::vector<uint32_t> _triangles;
};

// Records and rebuilds the trail on its object every frame at the game's time. It passes a frame
// time of 0, so under the controller the trail's length stays as it was set.
class LightsaberTrailController : public engine::Component {
 public:
  LightsaberTrail* lightsaberTrail = nullptr;
  void OnFirstFrame() override;
  void OnUpdate() override;
};

}  // namespace game
