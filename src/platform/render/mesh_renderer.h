#pragma once
// MeshFilter and MeshRenderer: a mesh drawn with a material at its object's transform.
//
// The mesh comes from the object's MeshFilter when it has one, else from MeshRenderer::mesh; size
// scales the mesh in its own space (so unit primitives stay shared and batch together).
// Scene fields of MeshRenderer:
//   "mesh": "box" | "sphere" | "capsule" | "cylinder" | "plane" | "quad"
//   "size": [x, y, z]                  "color": [r, g, b, a]  (a material of its own)
//   "material": {"asset": "Materials/X.material"}  (shared with every user of that file)
//   "texture": {"asset": "Textures/x.png"}, "unlit": false, "doubleSided": false,
//   "renderMode": "auto" | "opaque" | "transparent", "castShadows": true, "receiveShadows": true,
//   "static": false
//   a mesh given as arrays: "vertices": [x, y, z, ...], "triangles": [i, ...], and optionally
//   "normals": [x, y, z, ...], "uv": [u, v, ...], "colors": [r, g, b, a, ...]
#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/bounds.h"
#include "platform/core/component.h"

namespace engine {

class Mesh;
class Material;

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;

  // The renderers of the object keep the enabled filter (no search per frame).
  void OnEnable() override;
  void OnDisable() override;
};

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  glm::vec3 size{1.0f};
  bool castShadows = true;
  bool receiveShadows = true;
  // The renderer never moves and its mesh and material stay as they are: the render system merges it
  // with the other static renderers that draw alike, so that they take one draw call per pass
  // (static_batches.h). One that changes after all is drawn on its own from then on.
  bool isStatic = false;

  // The mesh drawn: the enabled MeshFilter's, else mesh.
  Mesh* activeMesh() const;

  const std::shared_ptr<Material>& sharedMaterial() const { return _shared; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: a copy of the shared one made on first use (later changes of the
  // shared material no longer reach this renderer).
  Material& material();
  bool hasInstanceMaterial() const { return _instanced; }
  // What is drawn: the shared material, the instance, or the default material.
  Material& drawnMaterial() const;

  // Object-to-world matrix of the mesh, size included.
  glm::mat4 localToWorld() const;
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class MeshFilter;
  friend class StaticBatches;
  std::shared_ptr<Material> _shared;
  bool _instanced = false;
  MeshFilter* _filter = nullptr;  // the object's enabled filter
  // The static batches' marks: the build that placed this renderer, its place among the merged
  // renderers (-1: not merged), and whether it was found changed after it was merged.
  uint64_t _staticBuild = 0;
  int _staticSlot = -1;
  bool _staticRefused = false;
};

}  // namespace engine
