/*
 * Checks a cylinder mesh at two levels: the raw vertex, uv and index lists that
 * BuildCylinderGeometry returns, and the mesh a ProceduralCylinder passes on once Rebuild is
 * called. Vertices lie row by row from the bottom, one more to a row than there are radial
 * segments. With eight segments, column c of row k therefore has index c + k * 9, which the index
 * arithmetic below relies on.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/effects/procedural_cylinder.h"
#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Three rows of nine make 27 vertices. The wall has 8 * 2 quads of six indices, 96, and a cap has
// 8 - 2 = 6 triangles, 18 indices: 96 + 2 * 18 = 132. The bottom cap opens the list and the top
// cap closes it.
TEST(CylinderGeometry, CountsAndCapFanForEightByTwo) {
  game::CylinderGeometry g = game::BuildCylinderGeometry(8, 2, 0.5f, 1.0f);
  EXPECT_EQ(g.vertices.size(), 27u);
  EXPECT_EQ(g.uv.size(), 27u);
  ASSERT_EQ(g.triangles.size(), 132u);
  std::vector<uint32_t> cap(g.triangles.begin(), g.triangles.begin() + 18);
  EXPECT_EQ(cap, (std::vector<uint32_t>{7, 0, 1, 7, 1, 2, 6, 7, 2, 6, 2, 3, 5, 6, 3, 5, 3, 4}));
  // The top cap is the bottom fan on the top row (first index 18) with the winding reversed.
  std::vector<uint32_t> topFirst(g.triangles.end() - 18, g.triangles.end() - 15);
  EXPECT_EQ(topFirst, (std::vector<uint32_t>{19, 18, 25}));
}

TEST(CylinderGeometry, SeamRepeatsColumnZeroWithUOne) {
  game::CylinderGeometry g = game::BuildCylinderGeometry(8, 2, 0.5f, 1.0f);
  for (int k = 0; k <= 2; ++k) {
    // One vertex holds a single u, so the seam needs a second vertex at the same place; sharing
    // column 0 would run the texture backwards across the last quad. The comparison is exact, so
    // even a rounding gap fails.
    EXPECT_EQ(g.vertices[size_t(8 + k * 9)], g.vertices[size_t(k * 9)]);
    EXPECT_EQ(g.uv[size_t(8 + k * 9)].x, 1.0f);
    EXPECT_EQ(g.uv[size_t(k * 9)].x, 0.0f);
  }
  EXPECT_FLOAT_EQ(g.vertices.back().y, 1.0f);
}

TEST(CylinderGeometry, EveryTriangleFacesOutwards) {
  game::CylinderGeometry g = game::BuildCylinderGeometry(8, 2, 0.5f, 1.0f);
  glm::vec3 centre(0, 0.5f, 0);
  for (size_t i = 0; i < g.triangles.size(); i += 3) {
    glm::vec3 a = g.vertices[g.triangles[i]], b = g.vertices[g.triangles[i + 1]],
              c = g.vertices[g.triangles[i + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    // The cylinder is convex, so a normal that follows the winding points outwards exactly when it
    // leans away from the centre.
    EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
  }
}

TEST_F(EngineTest, CylinderRebuildClampsSegmentsAndFeedsFilterAndCollider) {
  engine::GameObject* o = engine::GameObject::Create("Cylinder");
  o->AddComponent<engine::MeshFilter>();
  auto* collider = o->AddComponent<engine::MeshCollider>();
  auto* cylinder = o->AddComponent<game::ProceduralCylinder>();
  cylinder->radialSegments = 2;
  cylinder->heightSegments = 0;
  Frames(1);
  EXPECT_TRUE(collider->vertices().empty());  // nothing built yet at run time
  cylinder->Rebuild();
  // The clamped counts are written back to the fields: (3 + 1) * (1 + 1) = 8 vertices follow from
  // them.
  EXPECT_EQ(cylinder->radialSegments, 3);
  EXPECT_EQ(cylinder->heightSegments, 1);
  const engine::Mesh& mesh = *o->GetComponent<engine::MeshFilter>()->mesh;
  EXPECT_EQ(mesh.name, "ProceduralCylinderMesh");
  EXPECT_EQ(mesh.vertices().size(), 8u);
  EXPECT_EQ(mesh.triangles().size(), 6u * (1 + 3));  // one triangle per cap
  EXPECT_EQ(collider->vertices().size(), 8u);
  EXPECT_EQ(collider->indices().size(), mesh.triangles().size());
}

TEST_F(EngineTest, CylinderTangentsFollowUAndCarryHandedness) {
  engine::GameObject* o = engine::GameObject::Create("Cylinder");
  auto* cylinder = o->AddComponent<game::ProceduralCylinder>();
  cylinder->Rebuild();
  const engine::Mesh& mesh = *cylinder->modelMesh;
  ASSERT_EQ(mesh.tangents().size(), mesh.vertices().size());
  for (size_t v = 0; v < mesh.vertices().size(); ++v) {
    glm::vec3 t(mesh.tangents()[v]);
    EXPECT_NEAR(glm::length(t), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(t, mesh.normals()[v]), 0.0f, 1e-4f);
    EXPECT_TRUE(mesh.tangents()[v].w == 1.0f || mesh.tangents()[v].w == -1.0f);
  }
  // On the wall u runs with the angle (from +x towards +z) and v up the wall; with an outward
  // normal that frame is mirrored, so the handedness there is -1.
  size_t middleRowSecondColumn = 1 + 9;
  // Column 1 of eight stands at 45 degrees, where the direction of growing angle is (-sin, 0,
  // cos).
  EXPECT_GT(glm::dot(glm::vec3(mesh.tangents()[middleRowSecondColumn]), glm::vec3(-0.7071f, 0, 0.7071f)),
            0.9f);
  EXPECT_EQ(mesh.tangents()[middleRowSecondColumn].w, -1.0f);
}

}  // namespace
