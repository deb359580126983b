/*
 * Generates mesh geometry in code. A shape method fills a local Builder with vertices, then adds
 * triangles that index them, and Build moves the arrays into a new Mesh. Revolve sweeps a profile
 * of rings about the y axis for the round shapes, and the cylinder closes its ends with Disc.
 * Vertices have to exist before Tri is called, because it reads their positions to settle the
 * winding. Shared keeps one default-sized mesh per type.
 */
#include "platform/render/primitives.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/mesh.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// v, n and uv are parallel arrays: Add appends to all three, so one index in t selects a position,
// a normal and a texture coordinate. Build moves the arrays out, so a Builder serves for one mesh.
struct Builder {
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> t;

  uint32_t Add(glm::vec3 p, glm::vec3 normal, glm::vec2 texcoord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(texcoord);
    return uint32_t(v.size() - 1);
  }
  // A triangle wound so that its right-hand normal points along 'outward'.
  void Tri(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0); with outward +y the
    // dot product is -1, so b and c are swapped. Callers may therefore list corners in either
    // order.
    glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  std::shared_ptr<Mesh> Build(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
  }
};

// A surface of revolution about y: rings of (radius, y, normal) from bottom to top.
struct Ring {
  float radius, y;
  glm::vec2 normal;  // (radial, vertical)
  float v;           // texture coordinate
};

void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
  uint32_t base = uint32_t(b.v.size());
  for (const Ring& r : rings) {
    // The last column lies on the first but has u = 1 instead of 0; sharing one vertex would run
    // the whole texture backwards through the last segment.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * float(s) / float(segments);
      glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
      glm::vec3 normal = glm::normalize(radial * r.normal.x + glm::vec3(0, r.normal.y, 0));
      b.Add(radial * r.radius + glm::vec3(0, r.y, 0), normal, {float(s) / float(segments), r.v});
    }
  }
  const uint32_t stride = uint32_t(segments + 1);
  for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
    for (int s = 0; s < segments; ++s) {
      uint32_t i0 = base + uint32_t(ring) * stride + uint32_t(s), i1 = i0 + 1;
      uint32_t j0 = i0 + stride, j1 = j0 + 1;
      // The summed corner normals give the quad's outward side. If they cancel out, the direction
      // from the axis to i0 stands in.
      glm::vec3 out = b.n[i0] + b.n[i1] + b.n[j0] + b.n[j1];
      if (glm::length(out) < 1e-6f) out = b.v[i0] - glm::vec3(0, b.v[i0].y, 0);
      // Degenerate triangles at the poles are dropped.
      if (glm::length(glm::cross(b.v[i1] - b.v[i0], b.v[j1] - b.v[i0])) > 1e-9f) b.Tri(i0, i1, j1, out);
      // At a sphere's bottom pole i0 and i1 meet, so only this triangle has area; at the top pole
      // j0 and j1 meet, and only the one above has.
      if (glm::length(glm::cross(b.v[j1] - b.v[i0], b.v[j0] - b.v[i0])) > 1e-9f) b.Tri(i0, j1, j0, out);
    }
  }
}

// The rim gets vertices of its own, because a cap needs the flat normal where the cylinder's side
// has a radial one; this keeps the edge sharp.
void Disc(Builder& b, float radius, float y, float normalY, int segments) {
  glm::vec3 normal(0, normalY, 0);
  uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
  uint32_t first = uint32_t(b.v.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * float(s) / float(segments);
    b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, normal,
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) b.Tri(centre, first + uint32_t(s), first + uint32_t(s) + 1, normal);
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(glm::vec3 size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                            glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
  // Faces share no corners, since each needs its own normal: 24 vertices and 12 triangles in all.
  for (glm::vec3 n : normals) {
    // Two axes spanning the face.
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 w = glm::cross(n, u);
    glm::vec3 c = n * h;
    glm::vec3 du = u * h, dw = w * h;
    uint32_t i0 = b.Add(c - du - dw, n, {0, 0});
    uint32_t i1 = b.Add(c + du - dw, n, {1, 0});
    uint32_t i2 = b.Add(c + du + dw, n, {1, 1});
    uint32_t i3 = b.Add(c - du + dw, n, {0, 1});
    b.Tri(i0, i1, i2, n);
    b.Tri(i0, i2, i3, n);
  }
  return b.Build("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int longitudes, int latitudes) {
  Builder b;
  std::vector<Ring> rings;
  for (int i = 0; i <= latitudes; ++i) {
    float phi = -kPi * 0.5f + kPi * float(i) / float(latitudes);
    rings.push_back({radius * std::cos(phi),
                     radius * std::sin(phi),
                     {std::cos(phi), std::sin(phi)},
                     float(i) / float(latitudes)});
  }
  Revolve(b, rings, longitudes);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int longitudes, int capRings) {
  Builder b;
  // Distance from the middle to each hemisphere's centre: height 2 and radius 0.5 give 0.5. A
  // height below twice the radius gives 0, and the result is a sphere taller than the height asked
  // for.
  float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<Ring> rings;
  for (int i = 0; i <= capRings; ++i) {  // bottom hemisphere
    float phi = -kPi * 0.5f + kPi * 0.5f * float(i) / float(capRings);
    rings.push_back(
        {radius * std::cos(phi), -half + radius * std::sin(phi), {std::cos(phi), std::sin(phi)}, 0});
  }
  // The equator ring is added a second time, at +half; the band between the two equator rings is
  // the straight side.
  for (int i = 0; i <= capRings; ++i) {  // top hemisphere
    float phi = kPi * 0.5f * float(i) / float(capRings);
    rings.push_back(
        {radius * std::cos(phi), half + radius * std::sin(phi), {std::cos(phi), std::sin(phi)}, 0});
  }
  float total = height > 0.0f ? height : 1.0f;
  // Texture v follows y, so the texture is not stretched over the side: with height 2, y = -1, 0
  // and 1 give 0, 0.5 and 1.
  for (auto& r : rings) r.v = (r.y + height * 0.5f) / total;
  Revolve(b, rings, longitudes);
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
  Builder b;
  float h = height * 0.5f;
  Revolve(b, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
  Disc(b, radius, -h, -1.0f, segments);
  Disc(b, radius, h, 1.0f, segments);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions) {
  Builder b;
  int n = subdivisions < 1 ? 1 : subdivisions;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float u = float(x) / float(n), v = float(z) / float(n);
      b.Add({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // A row holds n + 1 vertices. With n = 2, cell x = 1, z = 1 has corners 4, 5, 7 and 8.
      uint32_t i0 = uint32_t(z * (n + 1) + x), i1 = i0 + 1, i2 = i0 + uint32_t(n + 1), i3 = i2 + 1;
      b.Tri(i0, i1, i3, {0, 1, 0});
      b.Tri(i0, i3, i2, {0, 1, 0});
    }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
  Builder b;
  glm::vec3 n(0, 0, -1);
  float w = width * 0.5f, h = height * 0.5f;
  uint32_t i0 = b.Add({-w, -h, 0}, n, {0, 0});
  uint32_t i1 = b.Add({w, -h, 0}, n, {1, 0});
  uint32_t i2 = b.Add({w, h, 0}, n, {1, 1});
  uint32_t i3 = b.Add({-w, h, 0}, n, {0, 1});
  b.Tri(i0, i1, i2, n);
  b.Tri(i0, i2, i3, n);
  return b.Build("Quad");
}

std::shared_ptr<Mesh> Primitives::Shared(PrimitiveType type) {
  // Slots are indexed by the enum value, so a new type needs a larger array as well as a case
  // below. Callers get the same Mesh object, and a change to it shows everywhere it is used.
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto& slot = cache[size_t(type)];
  if (!slot) {
    switch (type) {
      case PrimitiveType::Box:
        slot = Box();
        break;
      case PrimitiveType::Sphere:
        slot = Sphere();
        break;
      case PrimitiveType::Capsule:
        slot = Capsule();
        break;
      case PrimitiveType::Cylinder:
        slot = Cylinder();
        break;
      case PrimitiveType::Plane:
        slot = Plane();
        break;
      case PrimitiveType::Quad:
        slot = Quad();
        break;
    }
  }
  return slot;
}

// The match is exact and case-sensitive; type is left untouched when the name is unknown.
bool Primitives::FromName(std::string_view name, PrimitiveType& type) {
  static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> names = {{
      {"box", PrimitiveType::Box},
      {"sphere", PrimitiveType::Sphere},
      {"capsule", PrimitiveType::Capsule},
      {"cylinder", PrimitiveType::Cylinder},
      {"plane", PrimitiveType::Plane},
      {"quad", PrimitiveType::Quad},
  }};
  for (auto& [n, t] : names)
    if (n == name) {
      type = t;
      return true;
    }
  return false;
}

}  // namespace engine
