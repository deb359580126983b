#pragma once
// SphereLocator: gives the same answer as PointLocator (its own position and orientation).
#include "game/spawning/i_spawn_locator.h"
#include "platform/core/component.h"

namespace game {

class SphereLocator : public engine::Component, public ISpawnLocator {
 public:
  std::optional<SpawnPoint> GetAvailableSpawnLocation(glm::vec3 halfExtension, uint32_t layerMask,
                                                      int iterationsLimit) override;
};

}  // namespace game
