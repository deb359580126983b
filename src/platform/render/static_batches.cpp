/*
 * Merges still renderers into world-space meshes and checks on each Refresh whether that merge
 * still holds. Refresh compares a new Snapshot of each member with the stored one, and a
 * difference, a newcomer or a missing member leads to Rebuild, which filters the renderers, groups
 * them by look and fills the meshes through Arrays. The two sides are linked by marks on the
 * renderer: _staticBuild names the build that last considered it, and _staticSlot is its index in
 * _members, or -1 when it was left out. Merged only reads these marks, so Refresh has to run
 * first.
 */
#include "platform/render/static_batches.h"

#include <atomic>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/render/frame_plan.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

uint8_t ShadingFlags(const MeshRenderer& r, const Material& m, const Mesh& mesh) {
  // Translucent vertex colours count only in Auto mode; in other modes the material alone decides.
  const bool transparent =
      m.IsTransparent() || (m.renderMode == RenderMode::Auto && mesh.hasTranslucentColors());
  return uint8_t((m.unlit ? kBatchUnlit : 0) | (m.doubleSided ? kBatchDoubleSided : 0) |
                 (transparent ? kBatchTransparent : 0) | (r.receiveShadows ? 0 : kBatchNoShadows));
}

namespace {

// Build ids are unique in the process, so a renderer's mark never matches another system's build.
uint64_t NextBuildId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

glm::vec3 NormalizedOr(glm::vec3 v, glm::vec3 otherwise) {
  const float length = glm::length(v);
  // Dividing by a zero length would give NaN. A length that is already NaN fails this comparison
  // too, so it also takes the fallback.
  return length > 1e-20f ? v / length : otherwise;
}

// The arrays of one merged mesh while it is built.
struct Arrays {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> colors, tangents;
  std::vector<uint32_t> indices;

  // Appends the member's triangles (those with every index in range) in world space. Positions
  // only unless full.
  void Add(const Mesh& mesh, const glm::mat4& model, glm::vec4 color, bool full) {
    // Taken before any vertex is appended: with 4 vertices already present, the triangle 0, 1, 2
    // becomes 4, 5, 6.
    const auto base = uint32_t(positions.size());
    const auto& v = mesh.vertices();
    const glm::mat3 linear(model);
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing. Tangents lie in the surface, so they
    // use the plain matrix.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (size_t i = 0; i < v.size(); ++i) {
      positions.push_back(glm::vec3(model * glm::vec4(v[i], 1.0f)));
      if (!full) continue;
      // Missing attributes take the values the GPU upload gives them.
      const glm::vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0, 1, 0);
      const glm::vec4 t = i < mesh.tangents().size() ? mesh.tangents()[i] : glm::vec4(1, 0, 0, 1);
      normals.push_back(NormalizedOr(normalMatrix * n, n));
      uv.push_back(i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0.0f));
      colors.push_back((i < mesh.colors().size() ? mesh.colors()[i] : glm::vec4(1.0f)) * color);
      tangents.push_back(glm::vec4(NormalizedOr(linear * glm::vec3(t), glm::vec3(t)), t.w));
    }
    const auto& tris = mesh.triangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      // Tested before base is added, since an index too large for this mesh would otherwise land
      // on another member's vertices.
      if (tris[i] >= v.size() || tris[i + 1] >= v.size() || tris[i + 2] >= v.size()) continue;
      indices.insert(indices.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
    }
  }

  void MoveInto(Mesh& mesh) {
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    mesh.SetColors(std::move(colors));
    mesh.SetTangents(std::move(tangents));
    mesh.SetTriangles(std::move(indices));
  }
};

}  // namespace

StaticBatches::StaticBatches() : _build(NextBuildId()) {}
StaticBatches::~StaticBatches() = default;

// A renderer without a mesh yields null, version 0 and no flags. Members always have a mesh, so
// one that loses it compares as changed.
StaticBatches::Member StaticBatches::Snapshot(MeshRenderer& r) {
  const Mesh* mesh = r.activeMesh();
  const Material& m = r.drawnMaterial();
  return {&r,
          mesh,
          mesh ? mesh->version() : 0,
          &m,
          m.mainTexture.get(),
          r.localToWorld(),
          m.drawnColor(),
          m.emission(),
          mesh ? ShadingFlags(r, m, *mesh) : uint8_t(0),
          r.castShadows};
}

// Floats are compared exactly, so the slightest movement counts as a change.
bool StaticBatches::Same(const Member& a, const Member& b) {
  return a.mesh == b.mesh && a.meshVersion == b.meshVersion && a.material == b.material &&
         a.texture == b.texture && a.flags == b.flags && a.castShadows == b.castShadows &&
         a.model == b.model && a.color == b.color && a.emission == b.emission;
}

// isStatic needs no test: clearing it makes Refresh count one member fewer and rebuild under a new
// id, which outdates the old mark.
bool StaticBatches::Merged(const MeshRenderer& r) const {
  return !r._staticRefused && r._staticBuild == _build && r._staticSlot >= 0;
}

void StaticBatches::Refresh(const std::vector<MeshRenderer*>& renderers) {
  bool rebuild = false;
  size_t present = 0;
  for (MeshRenderer* r : renderers) {
    if (!r->isStatic || r->_staticRefused) continue;
    if (r->_staticBuild != _build) {
      rebuild = true;  // joined the static set since the build
      continue;
    }
    if (r->_staticSlot < 0) continue;
    // The slot is a valid index only because the build id was matched above; slots from an earlier
    // build may point elsewhere.
    if (!Same(_members[size_t(r->_staticSlot)], Snapshot(*r))) {
      // The refusal lasts, so a renderer that moves every frame costs one rebuild, not one per
      // frame.
      r->_staticRefused = true;  // it moves or changes: drawn on its own from now on
      rebuild = true;
      continue;
    }
    ++present;
  }
  // Catches members that left: with 5 merged and one disabled, present is 4.
  if (rebuild || present != _members.size()) Rebuild(renderers);
}

void StaticBatches::Rebuild(const std::vector<MeshRenderer*>& renderers) {
  _build = NextBuildId();
  ++_builds;
  _members.clear();

  std::vector<Member> candidates;
  std::unordered_map<const Mesh*, std::pair<int, size_t>> copies;  // renderers, vertices
  for (MeshRenderer* r : renderers) {
    if (!r->isStatic || r->_staticRefused) continue;
    // Marked before the filters below, so that a renderer they skip is not taken for a newcomer on
    // the next Refresh, which would rebuild every time.
    r->_staticBuild = _build;
    r->_staticSlot = -1;
    const Mesh* mesh = r->activeMesh();
    if (!mesh || mesh->triangles().empty()) continue;
    Member m = Snapshot(*r);
    if (m.flags & kBatchTransparent) continue;
    candidates.push_back(m);
    // Totals over all copies must be complete before any is merged, hence the two passes.
    auto& [count, vertices] = copies[mesh];
    ++count;
    vertices += mesh->vertices().size();
  }

  std::vector<std::shared_ptr<Mesh>> reusable;
  for (Batch& b : _lit) reusable.push_back(std::move(b.mesh));
  _lit.clear();
  std::vector<Arrays> arrays;
  Arrays shadow;
  for (const Member& m : candidates) {
    const auto& [count, vertices] = copies[m.mesh];
    // For a mesh of 1000 vertices, 65 copies (65000) are merged, while 70 copies (70000, above
    // 65536) all stay out. A mesh used once is merged whatever its size.
    if (count > 1 && vertices > kMaxCopiedVertices) continue;  // stays instanced
    m.renderer->_staticSlot = int(_members.size());
    _members.push_back(m);
    size_t g = 0;
    while (g < _lit.size() &&
           !(_lit[g].texture == m.texture && _lit[g].flags == m.flags && _lit[g].emission == m.emission))
      ++g;
    // _lit and arrays grow together, so g selects the same group in both.
    if (g == _lit.size()) {
      _lit.push_back({nullptr, m.texture, m.flags, m.emission, 0});
      arrays.emplace_back();
    }
    ++_lit[g].renderers;
    arrays[g].Add(*m.mesh, m.model, m.color, true);
    if (m.castShadows) shadow.Add(*m.mesh, m.model, m.color, false);
  }

  for (size_t g = 0; g < _lit.size(); ++g) {
    // Mesh objects of the previous build are refilled in order; surplus ones are released with
    // reusable.
    if (g < reusable.size()) {
      _lit[g].mesh = std::move(reusable[g]);
    } else {
      _lit[g].mesh = std::make_shared<Mesh>("Static batch");
    }
    arrays[g].MoveInto(*_lit[g].mesh);
  }
  if (shadow.indices.empty()) {
    _shadow.reset();
  } else {
    if (!_shadow) _shadow = std::make_shared<Mesh>("Static shadow casters");
    shadow.MoveInto(*_shadow);
  }
}

}  // namespace engine
