/*
 * Builds a closed wedge from an arc of bottom and top point pairs plus two centre points, then
 * gives the same geometry to the mesh filter and the mesh collider. Calling it again replaces the
 * earlier shape. The index arithmetic depends on the order in which the vertices are pushed.
 */
#include "game/combat/weapons/hit_box.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void HitBox::BuildHitBox(float radius, float angleDegrees, float wedgeHeight) {
  r = radius;
  angle = angleDegrees;
  height = wedgeHeight;
  const int n = step < 2 ? 2 : step;  // an arc needs two ends
  // Written back so that the field matches the mesh even when the value had to be raised to 2.
  step = n;

  std::vector<glm::vec3> vertices;
  vertices.reserve(size_t(2 * n + 2));
  const glm::vec3 up(0.0f, height, 0.0f);
  for (int i = 0; i < n; ++i) {
    // n points leave n - 1 gaps, so the last point lies exactly on the full angle: 90 degrees with
    // 10 points puts them 10 degrees apart. Bottom points get even indices and top points the odd
    // index after them.
    const float theta = glm::radians(angle * float(i) / float(n - 1));
    const glm::vec3 bottom(radius * std::cos(theta), 0.0f, radius * std::sin(theta));
    vertices.push_back(bottom);
    vertices.push_back(bottom + up);
  }
  const auto centreBottom = uint32_t(2 * n);
  const uint32_t centreTop = centreBottom + 1;
  vertices.emplace_back(0.0f);
  vertices.push_back(up);

  // cross(b - a, c - a) points out of the wedge for every triangle (a, b, c).
  std::vector<uint32_t> triangles;
  // Each of the n - 1 gaps takes 4 triangles and the two side walls take 4 together, so 4n
  // triangles or 12n indices: 120 for n = 10.
  triangles.reserve(size_t(12 * n));
  auto add = [&](uint32_t a, uint32_t b, uint32_t c) { triangles.insert(triangles.end(), {a, b, c}); };
  for (int i = 0; i + 1 < n; ++i) {
    const auto b0 = uint32_t(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    add(b0, t0, b1);  // curved wall
    add(b1, t0, t1);
    add(centreBottom, b0, b1);  // bottom fan
    add(centreTop, t1, t0);     // top fan
  }
  const uint32_t firstBottom = 0, firstTop = 1;
  const auto lastBottom = uint32_t(2 * (n - 1)), lastTop = lastBottom + 1;
  add(centreBottom, centreTop, firstBottom);  // side wall at the arc's start
  add(centreTop, firstTop, firstBottom);
  add(centreBottom, lastBottom, centreTop);  // side wall at the arc's end
  add(centreTop, lastBottom, lastTop);

  modelMesh = std::make_shared<engine::Mesh>("ProceduralHitBox");
  modelMesh->SetVertices(vertices);
  modelMesh->SetTriangles(triangles);
  modelMesh->RecalculateNormals();
  modelMesh->RecalculateBounds();

  if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
  if (!meshFilter) meshFilter = gameObject().AddComponent<engine::MeshFilter>();
  meshFilter->mesh = modelMesh;
  if (!_meshCollider) _meshCollider = GetComponent<engine::MeshCollider>();
  // The vectors are given up here, so this has to stay after the mesh has been filled from them.
  if (_meshCollider) _meshCollider->SetMesh(std::move(vertices), std::move(triangles));

  // The arc runs from +x towards +z, with its middle at angle / 2. This yaw brings the middle onto
  // +z: for 90 degrees the middle lies at 45, and a turn of 45 - 90 = -45 aligns it with forward.
  transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, angle / 2.0f - 90.0f, 0.0f))));
}

}  // namespace game
