#pragma once
// What can take hits and pushes, and what deals them.
//   IDamageable  takes damage
//   IPhysical    can be pushed (ragdoll impulses)
//   IDamaging    deals damage on contact, on behalf of an owner character
#include <glm/vec3.hpp>

namespace game {

class IDamageData;
class IPlayerControl;
struct RagdollImpulseData;

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void RecieveDamage(const IDamageData& data) = 0;
};

class IPhysical {
 public:
  virtual ~IPhysical() = default;
  virtual bool IsKinematic() const = 0;
  virtual void AddForce(glm::vec3 direction, float force) = 0;
  virtual void ReceiveRagdollImpulse(const RagdollImpulseData& data) = 0;
};

class IDamaging {
 public:
  virtual ~IDamaging() = default;
  virtual IPlayerControl* Owner() const = 0;
  virtual void SetOwner(IPlayerControl* owner) = 0;
  virtual int Power() const = 0;
  virtual float Damage() const = 0;
};

}  // namespace game
