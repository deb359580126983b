/*
 * Runs a set of blades from one signed rate each: switching on or off only sets the rate's sign
 * and the sounds, and the per-frame update then moves the length. OnCreate must run first, since
 * it builds the blade records the other methods loop over. Whether the saber counts as active is
 * read back from the blade lengths, and that result gates the swing sound and steers the toggle.
 */
#include "game/effects/lightsaber.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace game {

// Takes the pointer by reference, so a source added here is kept in the caller's field and reused;
// one assigned beforehand is used as it is.
engine::AudioSource& Lightsaber::Source(engine::AudioSource*& source) {
  if (!source) source = gameObject().AddComponent<engine::AudioSource>();
  return *source;
}

void Lightsaber::OnCreate() {
  if (bladeObjects.empty()) engine::Debug::LogError("No blades found. Must have at least 1 blade!");
  blades.clear();
  for (engine::GameObject* object : bladeObjects) {
    // Empty entries get no record, so later loops can use blade.gameObject unchecked.
    if (!object) continue;
    Blade blade;
    blade.gameObject = object;
    blade.light = object->GetComponentInChildren<engine::Light>(true);
    if (!blade.light) engine::Debug::Log("No light found. Blade should have a light as child");
    glm::vec3 scale = object->transform().localScale();
    blade.localScaleX = scale.x;
    blade.localScaleZ = scale.z;
    blade.scaleMax = scale.y;
    blade.scaleMin = 0.0f;
    // Full height over seconds gives a rate: height 1.5 with 0.3 s grows 5 units per second.
    blade.extendDelta = blade.scaleMax / bladeExtendSpeed;
    if (saberActive) {
      blade.scaleCurrent = blade.scaleMax;
    } else {
      blade.scaleCurrent = 0.0f;
      blade.extendDelta = -blade.extendDelta;
    }
    blades.push_back(blade);
  }
  if (saberActive) {
    Source(audioSourceLoop).clip = soundLoop;
    Source(audioSourceLoop).loop = true;
    Source(audioSourceLoop).Play();
  }
  SetBladeColors();
  // A zero time step moves nothing but applies the starting lengths and hides blades of zero
  // length.
  UpdateBlades(0.0f);
  lastSwingPosition = transform().position();
}

void Lightsaber::SetBladeColors() {
  for (Blade& blade : blades) {
    if (blade.light) blade.light->color = glm::vec3(bladeColor);
    if (auto* renderer = blade.gameObject->GetComponent<engine::MeshRenderer>())
      renderer->material().SetColor("_MKGlowColor", bladeColor);
  }
}

void Lightsaber::OnUpdate() {
  UpdateBlades(engine::Time::deltaTime());
  UpdateSwingSound(engine::Time::deltaTime());
}

void Lightsaber::UpdateBlades(float deltaTime) {
  bool anyActive = false;
  for (Blade& blade : blades) {
    if (blade.light) blade.light->intensity = blade.scaleCurrent;
    blade.scaleCurrent =
        std::clamp(blade.scaleCurrent + blade.extendDelta * deltaTime, blade.scaleMin, blade.scaleMax);
    blade.gameObject->transform().SetLocalScale({blade.localScaleX, blade.scaleCurrent, blade.localScaleZ});
    blade.active = blade.scaleCurrent > 0.0f;
    if (blade.gameObject->activeSelf() != blade.active) blade.gameObject->SetActive(blade.active);
    anyActive = anyActive || blade.active;
  }
  // Stays true while blades shrink and turns false once the last one reaches zero.
  saberActive = anyActive;
}

void Lightsaber::UpdateSwingSound(float deltaTime) {
  glm::vec3 p = transform().position();
  // Moving 0.02 units in 0.01 s gives 2, above the 0.8 threshold; a zero time step counts as no
  // movement.
  swingSpeed = deltaTime > 0.0f ? glm::length(p - lastSwingPosition) / deltaTime : 0.0f;
  // Stored even while the saber is off, so switching on later sees no false jump.
  lastSwingPosition = p;
  if (!saberActive) return;
  engine::AudioSource& swing = Source(audioSourceSwing);
  if (swingSpeed > 0.8f) {
    if (!swing.isPlaying()) {
      swing.volume = 1.0f;
      swing.clip = soundSwing;
      swing.Play();
    }
  } else if (swing.isPlaying() && swing.volume > 0.0f) {
    swing.volume *= 0.9f;
  } else {
    swing.volume = 0.0f;
    swing.Stop();
  }
}

void Lightsaber::LightsaberOn() {
  // The absolute value makes repeated calls harmless and lets a half-shrunk blade grow again from
  // its current length.
  for (Blade& blade : blades) blade.extendDelta = std::abs(blade.extendDelta);
  if (soundOn) Source(audioSource).PlayOneShot(soundOn);
  Source(audioSourceLoop).clip = soundLoop;
  Source(audioSourceLoop).loop = true;
  Source(audioSourceLoop).Play();
}

void Lightsaber::LightsaberOff() {
  for (Blade& blade : blades) blade.extendDelta = -std::abs(blade.extendDelta);
  if (soundOff) Source(audioSource).PlayOneShot(soundOff);
  Source(audioSourceLoop).Stop();
}

void Lightsaber::ToggleLightsaberOnOff() {
  if (saberActive)
    LightsaberOff();
  else
    LightsaberOn();
}

}  // namespace game
