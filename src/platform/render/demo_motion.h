#pragma once
// Small motion components for demo and test scenes (no game uses them):
//   Oscillator: moves its object back and forth along an axis about where it started,
//               position = start + axis * amplitude * sin(2 pi t / period).
//   Rotator:    turns its object about its own axis at degreesPerSecond.
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace engine {

class Oscillator : public Component {
 public:
  glm::vec3 axis{0, 0, 1};
  float amplitude = 1.0f;
  float period = 4.0f;

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  glm::vec3 _start{0.0f};
  float _time = 0.0f;
};

class Rotator : public Component {
 public:
  glm::vec3 axis{0, 1, 0};
  float degreesPerSecond = 90.0f;

  void OnUpdate() override;
};

}  // namespace engine
