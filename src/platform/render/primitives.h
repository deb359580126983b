#pragma once
// Procedural meshes built in code. Unit sizes, centred on the origin:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along y
//   Cylinder  diameter 1, height 2 along y, capped
//   Plane     1 x 1 in the xz plane, facing +y
//   Quad      1 x 1 in the xy plane, facing -z (towards a camera looking along +z)
// Primitives::Shared returns one shared mesh per type, so that all renderers of a type batch together;
// give a renderer its size through its scale (or MeshRenderer::size).
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {

class Mesh;

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Primitives {
 public:
  static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudes = 24, int latitudes = 16);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int longitudes = 24,
                                       int capRings = 8);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

  static std::shared_ptr<Mesh> Shared(PrimitiveType type);
  // "box", "sphere", "capsule", "cylinder", "plane", "quad"; false when unknown.
  static bool FromName(std::string_view name, PrimitiveType& type);
};

}  // namespace engine
