#pragma once
// ISpawnLocator: answers where an object of a given half-size may be put so that it overlaps no
// collider of the given layers. A locator sits on the same object as the spawn actor that asks it.
//
// The answer is [world position, orientation as Euler angles in degrees], or none when no free
// place was found within iterationsLimit tries.
#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

namespace game {

using SpawnPoint = std::array<glm::vec3, 2>;

class ISpawnLocator {
 public:
  virtual ~ISpawnLocator() = default;
  virtual std::optional<SpawnPoint> GetAvailableSpawnLocation(glm::vec3 halfExtension, uint32_t layerMask,
                                                              int iterationsLimit) = 0;
};

}  // namespace game
