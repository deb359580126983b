#pragma once
// MegaSpawnDirector: a demonstration director that drops engine primitives (a shape with a
// matching collider) at free places. It asks for a free 8 m box against every layer; each positive
// answer counts, and until the count reaches N it drops one shape and asks again, so N = 9 makes 8.
#include "game/spawning/mega_spawn_director_base.h"
#include "platform/render/primitives.h"

namespace game {

class MegaSpawnDirector : public MegaSpawnDirectorBase {
 public:
  engine::PrimitiveType primitiveType = engine::PrimitiveType::Box;
  int N = 9;
  int n = 0;

  void ComputeCallback(const SpawnActorCallback& callback) override;

 protected:
  MegaSpawnRequest Request() const override;
};

// A shape of the given kind with a collider of the same shape, at position (the engine's
// primitives are unit sized; planes and quads get a thin box collider).
engine::GameObject* CreatePrimitive(engine::PrimitiveType type, glm::vec3 position);

}  // namespace game
