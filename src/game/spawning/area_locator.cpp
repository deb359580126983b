/*
 * Finds a random free spot inside the world-axis box around a mesh. Each draw measures the box
 * afresh and picks x and z in it, then a physics overlap test accepts or rejects the spot.
 * GetAvailableSpawnLocation repeats this until a spot is free or the limit is reached. Measuring
 * also refills vertices and indexes with the box's corners and edges.
 */
#include "game/spawning/area_locator.h"

#include <stdexcept>

#include <glm/common.hpp>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

// Index pairs into the corners that GetBoxBounds writes: 0 to 3 go round the top and 4 to 7 round
// the bottom in the same order. The pairs with a difference of 4 are the uprights, so a change to
// the corner order must be made here too.
constexpr std::array<std::array<int, 2>, 12> kEdges{
    {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}}};

}  // namespace

glm::vec3 AreaLocator::GetVertexWorldPosition(glm::vec3 vertex, const engine::GameObject& owner) {
  // The w of 1 makes the matrix apply its translation as well as rotation and scale.
  return glm::vec3(owner.transform().localToWorldMatrix() * glm::vec4(vertex, 1.0f));
}

engine::Bounds AreaLocator::GetBoxBounds() {
  // Every draw comes through here, so without clearing the lists would grow by 8 corners and 12
  // edges each time.
  vertices.clear();
  indexes.clear();
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh)
    throw std::logic_error("AreaLocator on '" + gameObject().name +
                           "' has no mesh: its area is the mesh of a MeshFilter on the same object");
  // Starting from the object's own position keeps that point inside the box. With the object at x
  // = 0 and a mesh from 2 to 4, the box runs from 0 to 4: centre 2, extent 2. A mesh without
  // vertices gives a box of zero size.
  glm::vec3 lo = transform().position();
  glm::vec3 hi = lo;
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  for (const glm::vec3& v : filter->mesh->vertices()) {
    // Vertices are transformed one by one, so a rotated mesh still gets a box that encloses it
    // along the world axes.
    const glm::vec3 w(toWorld * glm::vec4(v, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  vertices.insert(vertices.end(), {{lo.x, hi.y, lo.z},
                                   {hi.x, hi.y, lo.z},
                                   {hi.x, hi.y, hi.z},
                                   {lo.x, hi.y, hi.z},
                                   {lo.x, lo.y, lo.z},
                                   {hi.x, lo.y, lo.z},
                                   {hi.x, lo.y, hi.z},
                                   {lo.x, lo.y, hi.z}});
  indexes.insert(indexes.end(), kEdges.begin(), kEdges.end());
  engine::Bounds box;
  box.center = (lo + hi) * 0.5f;
  box.extents = (hi - lo) * 0.5f;
  return box;
}

glm::vec3 AreaLocator::DrawCandidate() {
  // Measured again on each draw, so the area follows an object that has moved or changed its mesh.
  // The height is world 0, whatever the box's own height.
  const engine::Bounds box = GetBoxBounds();
  const float x = engine::Random::Range(box.min().x, box.max().x);
  const float z = engine::Random::Range(box.min().z, box.max().z);
  return {x, 0.0f, z};
}

bool AreaLocator::Occupied(glm::vec3 candidate, glm::vec3 halfExtension, uint32_t layerMask,
                           bool ignoreTriggers) const {
  // One slot is enough, since the answer needs just one overlap, not a list of them.
  engine::Collider* hit[1];
  const auto triggers =
      ignoreTriggers ? engine::QueryTriggerInteraction::Ignore : engine::QueryTriggerInteraction::UseGlobal;
  return engine::Physics::OverlapBoxNonAlloc(candidate, halfExtension, glm::quat(1, 0, 0, 0), hit, layerMask,
                                             triggers) > 0;
}

std::optional<SpawnPoint> AreaLocator::GetAvailableSpawnLocation(glm::vec3 halfExtension, uint32_t layerMask,
                                                                 int iterationsLimit) {
  glm::vec3 candidate = DrawCandidate();
  bool occupied = Occupied(candidate, halfExtension, layerMask, true);
  // Starting at -1 lets iterationsLimit redraws be accepted after the first draw. With a limit of
  // 3, redraws one to three bring the count to 0, 1 and 2, and a fourth brings it to 3 and ends in
  // nullopt. A limit of 0 leaves just the first draw.
  int redraws = -1;
  while (occupied) {
    candidate = DrawCandidate();
    occupied = Occupied(candidate, halfExtension, layerMask, false);
    if (++redraws >= iterationsLimit) return std::nullopt;
  }
  return SpawnPoint{candidate, glm::vec3(0.0f)};
}

}  // namespace game
