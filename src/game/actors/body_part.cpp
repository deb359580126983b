/*
 * Turns a part's shape, size and role into something drawable: OnCreate finds or adds a renderer,
 * then takes a mesh and a material from two caches that live in function statics. Equal inputs get
 * the same shared object, so changing one in place changes every part that uses it. Cached entries
 * are not removed here.
 */
#include "game/actors/body_part.h"

#include <map>
#include <memory>
#include <tuple>

#include "game/actors/kit_colours.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace game {
namespace {

// Low-poly shapes and flat colours, shared by every character of the run.
std::shared_ptr<engine::Mesh> SharedMesh(const BodyPart& part) {
  using Key = std::tuple<std::string, float, float, float, float, float>;
  static std::map<Key, std::shared_ptr<engine::Mesh>> meshes;
  // All dimensions enter the key, even those the shape ignores: two spheres of equal radius but
  // different length get separate meshes.
  Key key{part.shape, part.radius, part.length, part.size.x, part.size.y, part.size.z};
  auto it = meshes.find(key);
  if (it != meshes.end()) return it->second;
  std::shared_ptr<engine::Mesh> mesh;
  if (part.shape == "sphere") {
    mesh = engine::Primitives::Sphere(part.radius, 14, 10);
  } else if (part.shape == "box") {
    mesh = engine::Primitives::Box(part.size);
  } else {
    // An unknown shape is drawn as a capsule and cached under its own key, so the error appears
    // once per distinct key, not once per part.
    if (part.shape != "capsule")
      engine::Debug::LogError("BodyPart " + part.gameObject().name + ": unknown shape '" + part.shape + "'");
    mesh = engine::Primitives::Capsule(part.radius, part.length, 12, 3);
  }
  return meshes.emplace(key, mesh).first->second;
}

std::shared_ptr<engine::Material> SharedMaterial(glm::vec4 colour) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> materials;
  auto key = std::make_tuple(colour.r, colour.g, colour.b, colour.a);
  auto it = materials.find(key);
  if (it != materials.end()) return it->second;
  return materials.emplace(key, std::make_shared<engine::Material>(colour)).first->second;
}

}  // namespace

glm::vec4 KitPalette::Colour(std::string_view role) const {
  if (role == "shirt") return shirt;
  if (role == "shorts") return shorts;
  if (role == "socks") return socks;
  if (role == "boots") return boots;
  if (role == "skin") return skin;
  if (role == "hair") return hair;
  if (role == "gloves") return gloves;
  if (role == "eyes") return eyes;
  // An unknown role is not an error: it shows up as opaque magenta.
  return {1.0f, 0.0f, 1.0f, 1.0f};
}

void BodyPart::OnCreate() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
  renderer->mesh = SharedMesh(*this);
  renderer->castShadows = castShadows;
  // Where no KitColours is found, the part takes its colour from a palette of default values.
  static const KitPalette fallback;
  const KitPalette* kit = GetComponentInParent<KitColours>();
  renderer->SetSharedMaterial(SharedMaterial((kit ? kit : &fallback)->Colour(role)));
}

}  // namespace game
