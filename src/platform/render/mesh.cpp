/*
 * Holds a mesh's arrays on the CPU and keeps the values derived from them in step. Each setter
 * replaces one array and ends by raising the version; new vertices also refresh the box and
 * radius, and new colours refresh the translucency flag. Setters do not compare array sizes, so
 * arrays may be set in any order, and Validate checks the finished set. Normals are not derived
 * automatically: call RecalculateNormals after both vertices and triangles are in place.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "platform/render/gpu_resource.h"

namespace engine {

Mesh::Mesh() : _id(render_detail::NewResourceId()) {}
Mesh::Mesh(std::string n) : name(std::move(n)), _id(render_detail::NewResourceId()) {}
Mesh::~Mesh() {
  // The id taken at construction is given up here; since copying is deleted, no second Mesh can
  // carry the same id through a copy and release it too.
  render_detail::QueueRelease(_id);
}

namespace {
// A moved-in array is taken over; a copied one goes into the existing storage.
template <class T>
void Take(std::vector<T>& into, std::vector<T>&& from) {
  into = std::move(from);
}
template <class T>
void Take(std::vector<T>& into, const std::vector<T>& from) {
  into.assign(from.begin(), from.end());
}
}  // namespace

void Mesh::SetVertices(std::vector<glm::vec3>&& a) {
  Take(_vertices, std::move(a));
  VerticesChanged();
}
void Mesh::SetVertices(const std::vector<glm::vec3>& a) {
  Take(_vertices, a);
  VerticesChanged();
}
void Mesh::SetNormals(std::vector<glm::vec3>&& a) {
  Take(_normals, std::move(a));
  Changed();
}
void Mesh::SetNormals(const std::vector<glm::vec3>& a) {
  Take(_normals, a);
  Changed();
}
void Mesh::SetUV(std::vector<glm::vec2>&& a) {
  Take(_uv, std::move(a));
  Changed();
}
void Mesh::SetUV(const std::vector<glm::vec2>& a) {
  Take(_uv, a);
  Changed();
}
void Mesh::SetTangents(std::vector<glm::vec4>&& a) {
  Take(_tangents, std::move(a));
  Changed();
}
void Mesh::SetTangents(const std::vector<glm::vec4>& a) {
  Take(_tangents, a);
  Changed();
}
void Mesh::SetColors(std::vector<glm::vec4>&& a) {
  Take(_colors, std::move(a));
  ColorsChanged();
}
void Mesh::SetColors(const std::vector<glm::vec4>& a) {
  Take(_colors, a);
  ColorsChanged();
}
void Mesh::SetTriangles(std::vector<uint32_t>&& a) {
  Take(_triangles, std::move(a));
  Changed();
}
void Mesh::SetTriangles(const std::vector<uint32_t>& a) {
  Take(_triangles, a);
  Changed();
}
void Mesh::VerticesChanged() {
  // Bounds come first, so they already match the new vertices when the version goes up.
  RecalculateBounds();
  Changed();
}
void Mesh::ColorsChanged() {
  // One vertex below the threshold is enough to flag the whole mesh; an empty colour array gives
  // false.
  _translucent = std::any_of(_colors.begin(), _colors.end(), [](const glm::vec4& v) { return v.a < 0.999f; });
  Changed();
}
void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _uv.clear();
  _tangents.clear();
  _colors.clear();
  _translucent = false;
  _triangles.clear();
  _bounds = {};
  _radius = 0.0f;
  Changed();
}

void Mesh::RecalculateNormals() {
  // Normals are summed per vertex index: triangles sharing an index are smoothed together, while
  // vertices duplicated at one position keep separate normals and so a hard edge.
  std::vector<glm::vec3> n(_vertices.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
    uint32_t a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
    // Triangles with an index out of range are skipped here rather than reported; Validate is what
    // throws for them.
    if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
    // The cross product is left unnormalised because its length is twice the triangle's area,
    // which gives larger triangles more weight in the sum.
    glm::vec3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (auto& v : n) {
    float len = glm::length(v);
    // A vertex used by no triangle, or whose face normals cancel out, has no direction to
    // normalise; it gets straight up instead of a division by zero.
    v = len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
  }
  _normals = std::move(n);
  Changed();
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = {};
    _radius = 0.0f;
    return;
  }
  glm::vec3 lo = _vertices[0], hi = _vertices[0];
  for (const auto& v : _vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // The radius is measured from the box centre, so it needs this value first. Vertices (0,0,0),
  // (4,0,0) and (0,3,0) give centre (2,1.5,0), extents (2,1.5,0) and radius 2.5.
  _bounds.center = (lo + hi) * 0.5f;
  _bounds.extents = (hi - lo) * 0.5f;
  float r2 = 0.0f;
  for (const auto& v : _vertices) {
    glm::vec3 d = v - _bounds.center;
    // Squared distances are compared, so a single square root after the loop is enough.
    r2 = std::max(r2, glm::dot(d, d));
  }
  _radius = std::sqrt(r2);
}

void Mesh::Validate() const {
  const size_t n = _vertices.size();
  auto check = [&](size_t size, const char* what) {
    // An empty array passes as an attribute that is absent; one that is present needs exactly one
    // entry per vertex.
    if (size != 0 && size != n)
      throw std::invalid_argument("mesh '" + name + "': " + what + " has " + std::to_string(size) +
                                  " entries for " + std::to_string(n) + " vertices");
  };
  check(_normals.size(), "normals");
  check(_uv.size(), "uv");
  check(_tangents.size(), "tangents");
  check(_colors.size(), "colors");
  if (_triangles.size() % 3 != 0)
    throw std::invalid_argument("mesh '" + name + "': the triangle index count " +
                                std::to_string(_triangles.size()) + " is not a multiple of 3");
  for (uint32_t i : _triangles)
    if (i >= n)
      throw std::invalid_argument("mesh '" + name + "': triangle index " + std::to_string(i) +
                                  " is out of range (" + std::to_string(n) + " vertices)");
}

}  // namespace engine
