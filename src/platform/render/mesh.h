#pragma once
// Mesh: triangles with per-vertex positions and optionally normals, tangents (xyz the direction of
// increasing u, w the handedness of the v direction), texture coordinates and colours.
// Meshes are shared (std::shared_ptr): every renderer that holds the same mesh draws it in one
// instanced batch. Front faces wind clockwise as seen by the camera (that is, counter-clockwise
// about the outward normal by the right-hand rule: cross(b - a, c - a) points out of the surface).
//
// Changing the arrays through the setters bumps version(), so the GPU copy is uploaded again.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/bounds.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  const std::vector<glm::vec3>& vertices() const { return _vertices; }
  const std::vector<glm::vec3>& normals() const { return _normals; }
  const std::vector<glm::vec2>& uv() const { return _uv; }
  const std::vector<glm::vec4>& tangents() const { return _tangents; }
  const std::vector<glm::vec4>& colors() const { return _colors; }
  // Some vertex colour has alpha below 1: the mesh needs blending (see material.h).
  bool hasTranslucentColors() const { return _translucent; }
  const std::vector<uint32_t>& triangles() const { return _triangles; }

  // Each array is taken over when moved in, and copied into the mesh's own storage otherwise (no
  // allocation once that storage is big enough: meshes rebuilt every frame keep their buffers).
  void SetVertices(std::vector<glm::vec3>&& v);
  void SetVertices(const std::vector<glm::vec3>& v);
  void SetNormals(std::vector<glm::vec3>&& n);
  void SetNormals(const std::vector<glm::vec3>& n);
  void SetTangents(std::vector<glm::vec4>&& t);
  void SetTangents(const std::vector<glm::vec4>& t);
  void SetUV(std::vector<glm::vec2>&& uv);
  void SetUV(const std::vector<glm::vec2>& uv);
  void SetColors(std::vector<glm::vec4>&& c);
  void SetColors(const std::vector<glm::vec4>& c);
  void SetTriangles(std::vector<uint32_t>&& indices);
  void SetTriangles(const std::vector<uint32_t>& indices);
  void Clear();

  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return _bounds; }
  // Radius of the sphere around bounds().center that holds every vertex.
  float boundingRadius() const { return _radius; }

  // Throws std::invalid_argument when the arrays disagree (attribute sizes, indices out of range).
  void Validate() const;

  uint64_t gpuId() const { return _id; }
  uint32_t version() const { return _version; }

 private:
  void Changed() { ++_version; }
  void VerticesChanged();  // bounds follow the vertices
  void ColorsChanged();    // translucency follows the colours
  std::vector<glm::vec3> _vertices, _normals;
  std::vector<glm::vec2> _uv;
  std::vector<glm::vec4> _tangents, _colors;
  bool _translucent = false;
  std::vector<uint32_t> _triangles;
  Bounds _bounds;
  float _radius = 0.0f;
  uint64_t _id;
  uint32_t _version = 1;
};

}  // namespace engine
