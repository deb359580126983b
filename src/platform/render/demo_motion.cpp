/*
 * Animates an object's local transform frame by frame, either swinging it about its starting
 * position or turning it.
 */
#include "platform/render/demo_motion.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

void Oscillator::OnFirstFrame() {
  _start = transform().localPosition();
  _time = 0.0f;
}

void Oscillator::OnUpdate() {
  _time += Time::deltaTime();
  // Without a positive period the phase stays 0 and the object rests at its start.
  float phase = period > 0.0f ? 6.2831853f * _time / period : 0.0f;
  transform().SetLocalPosition(_start + axis * amplitude * std::sin(phase));
}

void Rotator::OnUpdate() {
  // A near-zero axis cannot be normalized.
  if (glm::length(axis) < 1e-6f) return;
  glm::quat q = glm::angleAxis(glm::radians(degreesPerSecond * Time::deltaTime()), glm::normalize(axis));
  transform().SetLocalRotation(transform().localRotation() * q);
}

}  // namespace engine
