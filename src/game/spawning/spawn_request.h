#pragma once
// What a spawn director and its spawn actor say to each other: the director asks for a free place
// (MegaSpawnRequest: the half-size of the box that must be free, and the layers whose colliders make
// a place occupied); the actor answers (SpawnActorCallback: a place and orientation, or a refusal).
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "game/spawning/i_spawn_locator.h"

namespace game {

enum class SpawnActorCallbackStatus : int {
  Positive = 0,    // a place was found
  Negative = 1,    // no place was found
  NoCallback = 2,  // no answer yet (every director starts so)
};

struct MegaSpawnRequest {
  MegaSpawnRequest(glm::vec3 halfExtension_, uint32_t layerMask_)
      : halfExtension(halfExtension_), layerMask(layerMask_) {}
  glm::vec3 halfExtension;
  uint32_t layerMask;
};

struct SpawnActorCallback {
  SpawnActorCallback(std::optional<SpawnPoint> spawnPoint_, SpawnActorCallbackStatus status_)
      : spawnPoint(spawnPoint_), status(status_) {}
  // [world position, Euler angles in degrees]; none when the status is Negative.
  std::optional<SpawnPoint> spawnPoint;
  SpawnActorCallbackStatus status;
};

}  // namespace game
