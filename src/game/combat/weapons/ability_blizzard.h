#pragma once
// AbilityBlizzard: an area strike. A marker grows and spins on the ground, a projectile falls on
// it from ten metres up, and on landing an explosion appears and the marker shrinks away. The
// space key strikes the origin (a keyboard hook for trying it out).
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace engine {
class Prefab;
class Routine;
}  // namespace engine

namespace game {

class AbilityBlizzard : public engine::Component {
 public:
  std::shared_ptr<const engine::Prefab> aimingMarker;
  std::shared_ptr<const engine::Prefab> fallingProjectile;
  std::shared_ptr<const engine::Prefab> explosion;
  float launchDelayTime = 1.0f;
  float launchTime = 1.0f;

  void Launch(glm::vec3 position);
  void OnUpdate() override;

 private:
  engine::Routine Blizzard(glm::vec3 position);
};

}  // namespace game
