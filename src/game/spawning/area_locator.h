#pragma once
// AreaLocator: random spawn places on the ground plane (y = 0) inside the world-space box of its
// object's mesh (the MeshFilter's mesh, placed by the object's transform). Each candidate is tested
// for free room with a box overlap query of the asked half-size against the asked layers.
//
// Search: the first candidate is probed ignoring trigger colliders; while a probe finds something, a
// new candidate is drawn and probed with the physics world's global trigger setting, and after
// iterationsLimit + 1 such re-draws the search gives up (the last of them is not looked at). The
// answer carries no rotation. The box is recomputed at each draw, so a moving area is followed; it
// always contains the object's own origin, even when the mesh lies to one side of it.
//
// vertices and indexes hold the corners (top face first) and the 12 edges of the last box, for
// tools that draw it.
#include <array>
#include <vector>

#include "game/spawning/i_spawn_locator.h"
#include "platform/core/bounds.h"
#include "platform/core/component.h"

namespace game {

class AreaLocator : public engine::Component, public ISpawnLocator {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<std::array<int, 2>> indexes;

  std::optional<SpawnPoint> GetAvailableSpawnLocation(glm::vec3 halfExtension, uint32_t layerMask,
                                                      int iterationsLimit) override;

  // The world-space box of the mesh, widened to hold the object's origin; refills vertices and
  // indexes. Throws std::logic_error naming the object when it has no mesh.
  engine::Bounds GetBoxBounds();
  engine::Bounds bounds() { return GetBoxBounds(); }
  static glm::vec3 GetVertexWorldPosition(glm::vec3 vertex, const engine::GameObject& owner);

 private:
  glm::vec3 DrawCandidate();
  bool Occupied(glm::vec3 candidate, glm::vec3 halfExtension, uint32_t layerMask, bool ignoreTriggers) const;
};

}  // namespace game
