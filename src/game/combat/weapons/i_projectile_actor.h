#pragma once
// IProjectileActor: the part of a weapon that launches its projectiles.
#include <glm/vec3.hpp>

namespace game {

class IPlayerControl;

class IProjectileActor {
 public:
  virtual ~IProjectileActor() = default;
  virtual IPlayerControl* Owner() const = 0;
  virtual void SetOwner(IPlayerControl* owner) = 0;
  virtual void Fire() = 0;
  virtual void SetFire(bool value) = 0;
  virtual void AimTo(glm::vec3 vector, bool value) = 0;
};

}  // namespace game
