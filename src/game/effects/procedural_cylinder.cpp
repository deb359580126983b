/*
 * Builds a cylinder as plain arrays first, then fills a mesh from them and shares it with the
 * filter and collider. Vertices lie in rows from bottom to top, and the caps reuse the first and
 * last rows instead of having their own. Rebuild sets the order: clamp the segment counts, build
 * the arrays, compute normals, derive tangents, then update the collider.
 */
#include "game/effects/procedural_cylinder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/physics/mesh_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

// The bottom cap: a zig-zag fan over the first R vertices of the bottom row, closing from both
// ends towards the middle so no vertex of the seam column is needed.
void AppendBottomCap(int R, std::vector<uint32_t>& out) {
  // The fan needs R of at least 3 and makes R - 2 triangles. For R = 5 they are (4, 0, 1), (4, 1,
  // 2) and (3, 4, 2).
  uint32_t a = uint32_t(R - 1), c = 1;
  out.insert(out.end(), {a, 0, c});
  bool fromA = false;
  for (int t = 1; t < R - 2; ++t) {
    uint32_t middle;
    if (!fromA) {
      middle = c;
      ++c;
    } else {
      middle = a;
      --a;
    }
    out.insert(out.end(), {a, middle, c});
    fromA = !fromA;
  }
}

}  // namespace

CylinderGeometry BuildCylinderGeometry(int R, int H, float radius, float length) {
  CylinderGeometry g;
  // One extra column repeats the first position, so the texture can end at u = 1 where it also
  // starts at u = 0.
  const int C = R + 1;
  g.vertices.reserve(size_t(C * (H + 1)));
  g.uv.reserve(g.vertices.capacity());
  for (int k = 0; k <= H; ++k)
    for (int l = 0; l <= R; ++l) {
      // The seam column uses angle 0 itself, because the sine of a rounded full turn is not
      // exactly 0 and would leave a tiny gap.
      float angle = l == R ? 0.0f : glm::two_pi<float>() * float(l) / float(R);
      g.vertices.emplace_back(radius * std::cos(angle), length / float(H) * float(k),
                              radius * std::sin(angle));
      g.uv.emplace_back(float(l) / float(R), float(k) / float(H));
    }

  // Two caps of R - 2 triangles and R * H side quads: R = 8 and H = 2 need 132 indices.
  g.triangles.reserve(size_t(6 * (R - 2 + R * H)));
  AppendBottomCap(R, g.triangles);
  // Taken before the sides are added, since the top cap is copied from just this range.
  const size_t capSize = g.triangles.size();
  for (int k = 1; k <= H; ++k)
    for (int l = 0; l < R; ++l) {
      // With R = 8, the first quad has up = 9 and down = 0, giving (9, 10, 0) and (0, 10, 1).
      uint32_t up = uint32_t(l + k * C), down = uint32_t(l + (k - 1) * C);
      g.triangles.insert(g.triangles.end(), {up, up + 1, down, down, up + 1, down + 1});
    }
  const uint32_t top = uint32_t(H * C);
  // The same triangles shifted to the top row, with the corner order reversed so that they face
  // the opposite way.
  for (size_t i = 0; i < capSize; i += 3) {
    uint32_t a = g.triangles[i], middle = g.triangles[i + 1], c = g.triangles[i + 2];
    g.triangles.insert(g.triangles.end(), {top + c, top + middle, top + a});
  }
  return g;
}

std::vector<glm::vec4> ComputeTangents(const std::vector<glm::vec3>& vertices,
                                       const std::vector<glm::vec3>& normals,
                                       const std::vector<glm::vec2>& uv,
                                       const std::vector<uint32_t>& triangles) {
  std::vector<glm::vec3> sDir(vertices.size(), glm::vec3(0.0f)), tDir(vertices.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    uint32_t i1 = triangles[i], i2 = triangles[i + 1], i3 = triangles[i + 2];
    glm::vec3 e1 = vertices[i2] - vertices[i1], e2 = vertices[i3] - vertices[i1];
    glm::vec2 w1 = uv[i2] - uv[i1], w2 = uv[i3] - uv[i1];
    // Twice the signed area in texture space. Each cap has a constant v, so its triangles give 0
    // here and the cylinder's tangents come from its sides alone.
    float det = w1.x * w2.y - w2.x * w1.y;
    if (std::abs(det) < 1e-12f) continue;  // degenerate mapping: contributes no direction
    float r = 1.0f / det;
    glm::vec3 s = (e1 * w2.y - e2 * w1.y) * r;
    glm::vec3 t = (e2 * w1.x - e1 * w2.x) * r;
    // Vertices sum the directions of the triangles they belong to, which blends tangents across
    // shared edges.
    for (uint32_t v : {i1, i2, i3}) {
      sDir[v] += s;
      tDir[v] += t;
    }
  }
  std::vector<glm::vec4> tangents(vertices.size());
  for (size_t v = 0; v < vertices.size(); ++v) {
    const glm::vec3& n = normals[v];
    // Removes the part along the normal; this relies on normals of unit length.
    glm::vec3 t = sDir[v] - n * glm::dot(n, sDir[v]);
    float len = glm::length(t);
    // A vertex that gathered no usable direction gets the x axis instead of a division by zero.
    t = len > 1e-12f ? t / len : glm::vec3(1, 0, 0);
    float w = glm::dot(glm::cross(n, t), tDir[v]) < 0.0f ? -1.0f : 1.0f;
    tangents[v] = glm::vec4(t, w);
  }
  return tangents;
}

void ProceduralCylinder::OnCreate() {
  meshFilter = GetComponent<engine::MeshFilter>();
  if (rebuildOnCreate) Rebuild();
  // Needed when no rebuild was asked for: a mesh already assigned still reaches the collider.
  GiveMeshToCollider();
}

void ProceduralCylinder::GiveMeshToCollider() {
  auto* collider = GetComponent<engine::MeshCollider>();
  if (!collider) return;
  if (modelMesh)
    collider->SetMesh(modelMesh->vertices(), modelMesh->triangles());
  else
    collider->SetMesh({}, {});
}

void ProceduralCylinder::Rebuild() {
  // A new mesh each time, so other holders of the previous one keep it unchanged.
  modelMesh = std::make_shared<engine::Mesh>("ProceduralCylinderMesh");
  if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
  if (!meshFilter) meshFilter = gameObject().AddComponent<engine::MeshFilter>();
  meshFilter->mesh = modelMesh;

  // The clamped counts are written back to the fields, so they match the mesh that was built.
  radialSegments = std::max(radialSegments, MIN_RADIAL_SEGMENTS);
  heightSegments = std::max(heightSegments, MIN_HEIGHT_SEGMENTS);
  numVertexColumns = radialSegments + 1;
  numVertexRows = heightSegments + 1;

  CylinderGeometry g = BuildCylinderGeometry(radialSegments, heightSegments, radius, length);
  modelMesh->SetVertices(std::move(g.vertices));
  modelMesh->SetUV(std::move(g.uv));
  modelMesh->SetTriangles(std::move(g.triangles));
  modelMesh->RecalculateNormals();
  modelMesh->RecalculateBounds();
  // Normals must exist by now, and the arrays are read from the mesh because those in g were moved
  // away.
  modelMesh->SetTangents(
      ComputeTangents(modelMesh->vertices(), modelMesh->normals(), modelMesh->uv(), modelMesh->triangles()));
  // The collider copies the mesh's arrays, so it gets them once they are filled.
  GiveMeshToCollider();
}

void ProceduralCylinder::AssignDefaultShader() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
  // Each call makes its own white material, so later changes to it don't reach cylinders set up by
  // other calls.
  auto material = std::make_shared<engine::Material>(glm::vec4(1.0f));
  material->name = "Diffuse";
  renderer->SetSharedMaterial(material);
}

}  // namespace game
