#pragma once
// Lightsaber: blades that grow and shrink along their local height, glow in a colour, light their
// surroundings in proportion to their length and hum while on, with a swish when swung fast.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Light;
}  // namespace engine

namespace game {

class Lightsaber : public engine::Component {
 public:
  struct Blade {
    engine::GameObject* gameObject = nullptr;
    engine::Light* light = nullptr;
    float scaleMin = 0.0f;
    float scaleMax = 1.0f;
    float scaleCurrent = 0.0f;
    bool active = false;
    float extendDelta = 0.0f;  // height-scale change per second, signed
    float localScaleX = 1.0f;
    float localScaleZ = 1.0f;
  };

  std::vector<engine::GameObject*> bladeObjects;
  float bladeExtendSpeed = 0.3f;  // seconds to grow or shrink fully
  bool saberActive = false;
  glm::vec4 bladeColor{0.3f, 0.7f, 1.0f, 1.0f};
  std::shared_ptr<const engine::AudioClip> soundOn, soundOff, soundLoop, soundSwing;
  engine::AudioSource* audioSource = nullptr;
  engine::AudioSource* audioSourceLoop = nullptr;
  engine::AudioSource* audioSourceSwing = nullptr;
  float swingSpeed = 0.0f;
  glm::vec3 lastSwingPosition{0.0f};
  std::vector<Blade> blades;

  void OnCreate() override;
  void OnUpdate() override;

  void LightsaberOn();
  void LightsaberOff();
  void ToggleLightsaberOnOff();

 private:
  void SetBladeColors();
  void UpdateBlades(float deltaTime);
  void UpdateSwingSound(float deltaTime);
  engine::AudioSource& Source(engine::AudioSource*& source);
};

}  // namespace game
