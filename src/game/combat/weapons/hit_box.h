#pragma once
// HitBox: a wedge-shaped volume (a slice of a cylinder) built as a mesh for the object's mesh
// filter and mesh collider. The wedge spans `angle` degrees, is centred on the object's parent's
// forward axis and rises `height` from the object's origin.
#include <memory>

#include "platform/core/component.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshFilter;
}  // namespace engine

namespace game {

class HitBox : public engine::Component {
 public:
  float angle = 90.0f;
  int step = 10;
  float r = 1.0f;
  float height = 1.0f;
  std::shared_ptr<engine::Mesh> modelMesh;
  engine::MeshFilter* meshFilter = nullptr;

  // 2·step + 2 vertices (arc pairs, then the bottom and top centres) and 12·step indices, wound
  // so that every face points out of the wedge.
  void BuildHitBox(float radius, float angleDegrees, float wedgeHeight);

 private:
  engine::MeshCollider* _meshCollider = nullptr;
};

}  // namespace game
