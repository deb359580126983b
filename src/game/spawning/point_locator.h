#pragma once
// PointLocator: a spawn place at an exact designed spot. It always answers with its own world
// position and orientation; the half-size, the mask and the limit are not looked at (nothing is
// tested for free room). Used where the ball or a character must stand exactly where the level puts
// its spawn actor.
//
// Circle draws a circle of line segments through a line-drawing function, a drawing aid for tools
// that show the spot; the game itself never calls it.
#include <functional>
#include <utility>

#include "game/spawning/i_spawn_locator.h"
#include "platform/core/component.h"

namespace game {

class PointLocator : public engine::Component, public ISpawnLocator {
 public:
  using DrawLineFn = std::function<void(glm::vec3 from, glm::vec3 to)>;

  std::optional<SpawnPoint> GetAvailableSpawnLocation(glm::vec3 halfExtension, uint32_t layerMask,
                                                      int iterationsLimit) override;

  // Two unit axes of the plane perpendicular to normal. For a vertical normal: world left and
  // world forward.
  static std::pair<glm::vec3, glm::vec3> GetComponentsFromNormal(glm::vec3 normal);
  // A circle around origin in the plane perpendicular to normalRadius, of radius |normalRadius|,
  // as `segments` lines; nothing for segments <= 0.
  static void Circle(glm::vec3 origin, glm::vec3 normalRadius, int segments, const DrawLineFn& drawLine);
};

}  // namespace game
