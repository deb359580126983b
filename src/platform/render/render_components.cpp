/*
 * Connects the render components to scene data. Each Register call pairs a component name with a
 * reader that moves named fields from a FieldReader into the component, and some also state how a
 * component is copied. Larger readers are split into helpers that take the same FieldReader, and
 * bad values are reported through Fail with the field's name. Order matters where one field builds
 * on another: a renderer's named material is set before its inline appearance is applied on top.
 */
#include <string>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/render/demo_motion.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

RenderMode ParseRenderMode(FieldReader& f, const std::string& text) {
  if (text == "auto") return RenderMode::Auto;
  if (text == "opaque") return RenderMode::Opaque;
  if (text == "transparent") return RenderMode::Transparent;
  // No return follows, so this relies on Fail leaving the function by an exception.
  f.Fail("renderMode", "expected auto, opaque or transparent, got '" + text + "'");
}

// Loads an asset named by a field, turning loader errors into scene errors that name the field.
template <class Load>
auto LoadAsset(FieldReader& f, std::string_view field, Load load) {
  std::string path;
  f.AssetPath(field, path);
  // The try block covers resolving the path and loading, but not the reading of the field above,
  // whose own errors pass through unchanged. The return type is that of load, so one helper serves
  // textures and materials.
  try {
    return load(Engine::Get().AssetPath(path));
  } catch (const std::exception& e) {
    f.Fail(field, e.what());
  }
}

// A mesh given as flat arrays in the scene file.
std::shared_ptr<Mesh> ReadArrayMesh(FieldReader& f) {
  std::vector<float> v, n, uv, c;
  std::vector<int> tris;
  f.Field("vertices", v);
  f.Field("triangles", tris);
  f.Field("normals", n);
  f.Field("uv", uv);
  f.Field("colors", c);
  // The lengths are checked first because the loops below skip an incomplete tail: 7 floats would
  // quietly give 2 vertices and lose the last value. An empty array passes.
  if (v.size() % 3) f.Fail("vertices", "expects x, y, z triples");
  if (n.size() % 3) f.Fail("normals", "expects x, y, z triples");
  if (uv.size() % 2) f.Fail("uv", "expects u, v pairs");
  if (c.size() % 4) f.Fail("colors", "expects r, g, b, a quadruples");
  auto mesh = std::make_shared<Mesh>("SceneMesh");
  std::vector<glm::vec3> verts, norms;
  for (size_t i = 0; i + 2 < v.size(); i += 3) verts.emplace_back(v[i], v[i + 1], v[i + 2]);
  for (size_t i = 0; i + 2 < n.size(); i += 3) norms.emplace_back(n[i], n[i + 1], n[i + 2]);
  std::vector<glm::vec2> uvs;
  for (size_t i = 0; i + 1 < uv.size(); i += 2) uvs.emplace_back(uv[i], uv[i + 1]);
  std::vector<glm::vec4> cols;
  for (size_t i = 0; i + 3 < c.size(); i += 4) cols.emplace_back(c[i], c[i + 1], c[i + 2], c[i + 3]);
  std::vector<uint32_t> indices;
  for (int i : tris) {
    // Checked before the cast, which would turn -1 into 4294967295.
    if (i < 0) f.Fail("triangles", "indices must not be negative");
    indices.push_back(uint32_t(i));
  }
  mesh->SetVertices(std::move(verts));
  mesh->SetTriangles(std::move(indices));
  mesh->SetUV(std::move(uvs));
  mesh->SetColors(std::move(cols));
  if (norms.empty())
    mesh->RecalculateNormals();
  else
    mesh->SetNormals(std::move(norms));
  try {
    // Runs once all arrays are in place. Whatever it objects to is reported under "vertices", even
    // if another array is the cause.
    mesh->Validate();
  } catch (const std::exception& e) {
    f.Fail("vertices", e.what());
  }
  return mesh;
}

// The mesh fields shared by MeshFilter and MeshRenderer: a primitive by name, or arrays.
void ReadMesh(FieldReader& f, std::shared_ptr<Mesh>& mesh) {
  std::string kind;
  f.Field("mesh", kind);
  if (!kind.empty()) {
    PrimitiveType type;
    if (!Primitives::FromName(kind, type))
      f.Fail("mesh", "unknown mesh '" + kind + "' (box, sphere, capsule, cylinder, plane, quad)");
    mesh = Primitives::Shared(type);
  }
  // Arrays win over a name when both are given, though an unknown name has already failed by then.
  // They make a new Mesh for each component, unlike the shared primitives. With neither field,
  // mesh stays as it was.
  if (f.Has("vertices")) mesh = ReadArrayMesh(f);
}

// Inline appearance: a material of the renderer's own (on top of the named one, if any), made only
// when one of its fields is given so that renderers without them keep sharing their material.
void ReadInlineMaterial(FieldReader& f, MeshRenderer& r) {
  // Presence counts, not the value: "unlit": false is enough to give the renderer its own
  // material.
  const bool inline_ =
      f.Has("color") || f.Has("texture") || f.Has("unlit") || f.Has("doubleSided") || f.Has("renderMode");
  if (!inline_) return;
  // The edits below go to a clone, because other renderers may hold the same shared material and
  // would change along with this one.
  auto m = r.sharedMaterial() ? r.sharedMaterial()->Clone() : std::make_shared<Material>();
  m->name = r.gameObject().name;
  glm::vec4 color = m->color();
  f.Field("color", color);
  m->SetColor(color);
  if (f.Has("texture"))
    m->mainTexture = LoadAsset(f, "texture", [](const std::string& p) { return Texture2D::Load(p); });
  f.Field("unlit", m->unlit);
  f.Field("doubleSided", m->doubleSided);
  std::string mode;
  f.Field("renderMode", mode);
  if (!mode.empty()) m->renderMode = ParseRenderMode(f, mode);
  r.SetSharedMaterial(m);
}

void ReadMeshRendererFields(FieldReader& f, MeshRenderer& r) {
  ReadMesh(f, r.mesh);
  f.Field("size", r.size);
  f.Field("castShadows", r.castShadows);
  f.Field("receiveShadows", r.receiveShadows);
  f.Field("static", r.isStatic);
  // This has to come before ReadInlineMaterial, which clones the material set here; in the other
  // order the named material would replace the inline one.
  if (f.Has("material")) {
    r.SetSharedMaterial(LoadAsset(f, "material", [](const std::string& p) { return Material::Load(p); }));
  }
  ReadInlineMaterial(f, r);
}

void ReadLightFields(FieldReader& f, Light& l) {
  std::string type;
  f.Field("lightType", type);  // "directional" (default) or "point"
  // An empty type or "directional" assigns nothing and keeps the type the Light already has; other
  // words fail.
  if (type == "point")
    l.type = LightType::Point;
  else if (!type.empty() && type != "directional")
    f.Fail("lightType", "expected 'directional' or 'point', got '" + type + "'");
  f.Field("range", l.range);
  f.Field("color", l.color);
  f.Field("intensity", l.intensity);
  f.Field("shadows", l.shadows);
  f.Field("shadowStrength", l.shadowStrength);
}

// "palette": flat r, g, b, a quadruples; given, it replaces the whole palette.
void ReadPalette(FieldReader& f, ParticleSystem& p) {
  if (!f.Has("palette")) return;
  std::vector<float> flat;
  f.Field("palette", flat);
  if (flat.size() % 4) f.Fail("palette", "expects r, g, b, a quadruples");
  // Cleared only after the length check. An empty array also passes that check and leaves the
  // palette empty, while 8 numbers give 2 colours.
  p.palette.clear();
  for (size_t i = 0; i + 3 < flat.size(); i += 4)
    p.palette.emplace_back(flat[i], flat[i + 1], flat[i + 2], flat[i + 3]);
}

// Emission: the rate, the bursts and the shape particles start from.
void ReadEmission(FieldReader& f, ParticleSystem& p) {
  f.Field("rateOverTime", p.rateOverTime);
  f.RecordArray("bursts", [&](FieldReader& b, int) {
    ParticleBurst burst;
    b.Field("time", burst.time);
    b.Field("count", burst.count);
    // Bursts are added to those already present, whereas a given palette replaces the old one.
    // Each record starts from a fresh ParticleBurst.
    p.bursts.push_back(burst);
  });
  std::string shape;
  f.Field("shape", shape);
  if (shape == "point")
    p.shape = EmitShape::Point;
  else if (shape == "sphere")
    p.shape = EmitShape::Sphere;
  else if (shape == "cone")
    p.shape = EmitShape::Cone;
  else if (shape == "box")
    p.shape = EmitShape::Box;
  else if (!shape.empty())
    f.Fail("shape", "expected point, sphere, cone or box, got '" + shape + "'");
  // The dimensions are read whatever the shape is, so a value that the chosen shape has no use for
  // raises no error here.
  f.Field("radius", p.radius);
  f.Field("angle", p.angle);
  f.Field("boxSize", p.boxSize);
}

// How particles look: colour and size over their lifetime, billboards or pieces, the material.
void ReadParticleLook(FieldReader& f, ParticleSystem& p) {
  f.Field("colorOverLifetimeStart", p.colorOverLifetimeStart);
  f.Field("colorOverLifetimeEnd", p.colorOverLifetimeEnd);
  f.Field("sizeOverLifetimeStart", p.sizeOverLifetimeStart);
  f.Field("sizeOverLifetimeEnd", p.sizeOverLifetimeEnd);
  std::string mode;
  f.Field("renderMode", mode);
  // The field has the same name as the one on MeshRenderer but takes other words: "transparent" is
  // an error here.
  if (mode == "pieces")
    p.renderMode = ParticleRenderMode::Pieces;
  else if (!mode.empty() && mode != "billboard")
    f.Fail("renderMode", "expected billboard or pieces, got '" + mode + "'");
  if (f.Has("material"))
    p.material = LoadAsset(f, "material", [](const std::string& path) { return Material::Load(path); });
}

void ReadParticleSystemFields(FieldReader& f, ParticleSystem& p) {
  f.Field("duration", p.duration);
  f.Field("looping", p.looping);
  f.Field("playOnAwake", p.playOnAwake);
  f.Field("useUnscaledTime", p.useUnscaledTime);
  f.Field("worldSpace", p.worldSpace);
  f.Field("maxParticles", p.maxParticles);
  f.Field("startLifetime", p.startLifetime);
  f.Field("startSpeed", p.startSpeed);
  f.Field("startSize", p.startSize);
  f.Field("spinSpeed", p.spinSpeed);
  f.Field("startColor", p.startColor);
  ReadPalette(f, p);
  f.Field("gravityModifier", p.gravityModifier);
  f.Field("drag", p.drag);
  ReadEmission(f, p);
  ReadParticleLook(f, p);
  int seed = 0;
  f.Field("seed", seed);
  // Zero means no seed was given and keeps the system's own. A negative seed wraps in the
  // conversion: -1 becomes the largest 64-bit value.
  if (seed != 0) p.seed = uint64_t(seed);
}

// A copy shares the original's mesh and shared material; a material of the original's own (changed
// through material()) becomes one of the copy's own, so changing either later leaves the other alone.
void CopyMeshRenderer(const MeshRenderer& from, MeshRenderer& to, const CopyMap&) {
  to.mesh = from.mesh;
  to.size = from.size;
  to.castShadows = from.castShadows;
  to.receiveShadows = from.receiveShadows;
  to.isStatic = from.isStatic;
  to.SetSharedMaterial(from.sharedMaterial());
  // The result is ignored: the call is made for its effect of giving the copy a material of its
  // own, and comes after the shared one is set.
  if (from.hasInstanceMaterial()) to.material();
}

void RegisterMeshComponents(ComponentRegistry& registry) {
  registry.Register<MeshFilter>("MeshFilter", [](FieldReader& f, MeshFilter& m) { ReadMesh(f, m.mesh); })
      .Copies(&MeshFilter::mesh);
  // A list of members is not enough here, because the material is reached through methods and
  // needs the shared-or-own decision in CopyMeshRenderer.
  registry.Register<MeshRenderer>("MeshRenderer", ReadMeshRendererFields).CopiesWith(CopyMeshRenderer);
}

void RegisterDemoMotion(ComponentRegistry& registry) {
  registry.Register<Oscillator>("Oscillator", [](FieldReader& f, Oscillator& o) {
    f.Field("axis", o.axis);
    f.Field("amplitude", o.amplitude);
    f.Field("period", o.period);
  });
  registry.Register<Rotator>("Rotator", [](FieldReader& f, Rotator& r) {
    f.Field("axis", r.axis);
    f.Field("degreesPerSecond", r.degreesPerSecond);
  });
}

void RegisterLighting(ComponentRegistry& registry) {
  // A new Light field has to be added in two places, ReadLightFields and this list of copied
  // members.
  registry.Register<Light>("Light", ReadLightFields)
      .Copies(&Light::type, &Light::range, &Light::color, &Light::intensity, &Light::shadows,
              &Light::shadowStrength);
  registry.Register<Environment>("Environment", [](FieldReader& f, Environment& e) {
    // The fields go into the nested settings, which RenderSystem copies as a block into the frame
    // plan, taking only the first environment's.
    f.Field("skyTop", e.settings.skyTop);
    f.Field("skyHorizon", e.settings.skyHorizon);
    f.Field("skyGround", e.settings.skyGround);
    f.Field("ambientSky", e.settings.ambientSky);
    f.Field("ambientGround", e.settings.ambientGround);
  });
}

void RegisterParticles(ComponentRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem", ReadParticleSystemFields);
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  RegisterMeshComponents(registry);
  RegisterDemoMotion(registry);
  RegisterLighting(registry);
  RegisterParticles(registry);
}

}  // namespace engine
