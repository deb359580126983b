#pragma once
// ProceduralCylinder: builds a capped cylinder mesh (radius, length, radial and height segments)
// with texture coordinates and tangents, standing on the object's origin along local y, and hands
// it to the object's MeshFilter and, when there is one, its MeshCollider.
//
// Rebuild() is an authoring operation (a level maker's tool, or a sandbox scene that asks for it);
// at run time the component only gives its current mesh to the collider when it is created.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace game {

// The arrays of a cylinder, before they become a mesh.
struct CylinderGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> triangles;
};

// radialSegments >= 3 and heightSegments >= 1 (the caller clamps).
CylinderGeometry BuildCylinderGeometry(int radialSegments, int heightSegments, float radius, float length);

// Per-vertex tangents from positions, normals and texture coordinates: the direction of increasing
// u made orthogonal to the normal; w is the handedness (-1 where the v direction is mirrored).
std::vector<glm::vec4> ComputeTangents(const std::vector<glm::vec3>& vertices,
                                       const std::vector<glm::vec3>& normals,
                                       const std::vector<glm::vec2>& uv,
                                       const std::vector<uint32_t>& triangles);

class ProceduralCylinder : public engine::Component {
 public:
  static constexpr int DEFAULT_RADIAL_SEGMENTS = 8;
  static constexpr int DEFAULT_HEIGHT_SEGMENTS = 2;
  static constexpr int MIN_RADIAL_SEGMENTS = 3;
  static constexpr int MIN_HEIGHT_SEGMENTS = 1;
  static constexpr float DEFAULT_RADIUS = 0.5f;
  static constexpr float DEFAULT_HEIGHT = 1.0f;

  int radialSegments = DEFAULT_RADIAL_SEGMENTS;
  int heightSegments = DEFAULT_HEIGHT_SEGMENTS;
  std::shared_ptr<engine::Mesh> modelMesh;
  engine::MeshFilter* meshFilter = nullptr;
  int numVertexColumns = 0;
  int numVertexRows = 0;
  float radius = DEFAULT_RADIUS;
  float length = DEFAULT_HEIGHT;
  // Scene files store no built meshes: a scene that shows a cylinder asks for the build on creation.
  bool rebuildOnCreate = false;

  void OnCreate() override;
  void Rebuild();
  void AssignDefaultShader();

 private:
  void GiveMeshToCollider();
};

}  // namespace game
