#pragma once
// MeshCollider: a shape made from vertex arrays in the object's local space (scaled by its world
// scale when the shape is built). Convex meshes use the convex hull of the vertices; others are
// triangle meshes, which only static colliders may use: a non-convex mesh under a Rigidbody is
// treated as its convex hull (and says so once in the debug log). Until it has vertices it touches
// nothing (a mesh that code builds after the collider is created).
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  ColliderKind kind() const override { return ColliderKind::Mesh; }
  bool convex() const { return _convex; }
  void SetConvex(bool convex);
  // Triangles as index triples into vertices; a convex mesh needs only the vertices.
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices = {});
  const std::vector<glm::vec3>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }

 private:
  bool _convex = false;
  std::vector<glm::vec3> _vertices;
  std::vector<uint32_t> _indices;
};

}  // namespace engine
