#pragma once
// StaticBatches: the renderers marked static (MeshRenderer::isStatic) merged into a few meshes, so
// that the still parts of a scene (ground, stands, markings) draw in one call per pass instead of
// one per mesh. Part of the render system; it needs no GL.
//
// Static renderers that draw alike (same texture, lit or unlit, one- or double-sided, receiving
// shadows or not, same emission) go into one mesh of world-space vertices: positions, normals and
// tangents transformed, uvs kept, the material's colour multiplied into the vertex colours. It is
// drawn as a single instance with the identity transform, a white colour and the group's emission.
// The shadow casters among all of them go into one more mesh, of positions only, for the shadow map.
// The render system culls each merged mesh by its own bounds.
//
// Refresh, before each frame is planned, checks every member against what was merged: its world
// matrix, mesh (and the mesh's version), material, colour, emission, texture and shading flags. A
// member found changed is left out from then on (drawn like any moving renderer) and the batches are
// rebuilt without it. A static renderer enabled or disabled since the last build (the static set
// changed) makes a rebuild too. Not merged, and drawn as usual: transparent renderers (sorted back to
// front every frame), renderers without triangles, and the copies of a mesh that would add more
// than kMaxCopiedVertices vertices to the batches (a mesh repeated that often keeps its instanced
// draw, which is one call already).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;
class Mesh;
class MeshRenderer;
class Texture2D;

// The batch flags (frame_plan.h) a renderer's material and mesh give it: unlit, double-sided,
// transparent, receiving no shadows.
uint8_t ShadingFlags(const MeshRenderer& renderer, const Material& material, const Mesh& mesh);

class StaticBatches {
 public:
  static constexpr size_t kMaxCopiedVertices = 1 << 16;

  struct Batch {
    std::shared_ptr<Mesh> mesh;  // world-space vertices
    const Texture2D* texture = nullptr;
    uint8_t flags = 0;  // ShadingFlags
    glm::vec4 emission{0.0f};
    int renderers = 0;  // merged into it
  };

  StaticBatches();
  ~StaticBatches();

  // Checks the members and rebuilds when something changed (see above). Allocates only when it
  // rebuilds.
  void Refresh(const std::vector<MeshRenderer*>& renderers);
  // True when the renderer is drawn by a batch (valid after Refresh of the frame).
  bool Merged(const MeshRenderer& renderer) const;

  const std::vector<Batch>& lit() const { return _lit; }
  // The shadow casters' positions (null when no member casts shadows).
  const std::shared_ptr<Mesh>& shadowCasters() const { return _shadow; }
  // Counts the builds (a test sees whether a change rebuilt).
  uint64_t builds() const { return _builds; }

 private:
  struct Member {
    MeshRenderer* renderer;
    const Mesh* mesh;
    uint32_t meshVersion;
    const Material* material;
    const Texture2D* texture;
    glm::mat4 model;
    glm::vec4 color, emission;
    uint8_t flags;
    bool castShadows;
  };
  static Member Snapshot(MeshRenderer& r);
  static bool Same(const Member& a, const Member& b);
  void Rebuild(const std::vector<MeshRenderer*>& renderers);

  std::vector<Member> _members;
  std::vector<Batch> _lit;
  std::shared_ptr<Mesh> _shadow;
  uint64_t _build = 0;  // the build renderers' marks refer to (unique across systems)
  uint64_t _builds = 0;
};

}  // namespace engine
