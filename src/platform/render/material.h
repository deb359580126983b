#pragma once
// Material: how a surface is shaded: a base colour (the property "_Color", alpha included), an
// optional texture ("_MainTex") multiplied with it and with the mesh's vertex colours, lit or unlit.
//
// Colour channels the renderer draws, each set through named colour properties:
//   Base      "_Color"          the surface colour
//   Tint      "_TintColor"      multiplies the base colour, alpha too (white unless set)
//   Emission  "_EmissionColor"  light of the surface's own, added after lighting (black unless set)
// A material may bind more names to a channel (BindColorProperty, or "colorProperties" in its file),
// for a property name its content uses, e.g. a glow colour bound to Emission.
//
// Materials are shared objects: every renderer holding the same std::shared_ptr<Material> changes
// with it (fading one shared material fades all of them). MeshRenderer::material() makes a private
// copy for one renderer when that is wanted instead.
//
// Transparency: renderMode Auto (the default) draws the material in the transparent pass while its
// colour's alpha is below 1, so a fade needs no other change; Opaque and Transparent force a pass.
//
// Transparency also follows the mesh: in Auto a mesh with vertex colours below alpha 1 (a trail) is
// drawn in the transparent pass too.
//
// Material files (JSON, for scenes: {"asset": "Materials/Defender.material"}):
//   {"color": [r, g, b, a], "tint": [r, g, b, a], "emission": [r, g, b],
//    "colorProperties": {"_GlowColor": "emission"}, "texture": "Textures/grass.png",
//    "renderMode": "auto|opaque|transparent", "unlit": false, "doubleSided": false}
// A file is loaded once; every scene object naming it shares the one material.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Texture2D;

enum class RenderMode { Auto, Opaque, Transparent };
enum class ColorChannel { Base, Tint, Emission };

class Material {
 public:
  Material() = default;
  explicit Material(glm::vec4 color) : _color(color) {}

  std::string name;
  RenderMode renderMode = RenderMode::Auto;
  bool unlit = false;
  bool doubleSided = false;
  std::shared_ptr<Texture2D> mainTexture;

  glm::vec4 color() const { return _color; }
  void SetColor(glm::vec4 c) { _color = c; }
  glm::vec4 tint() const { return _tint; }
  glm::vec4 emission() const { return _emission; }
  // What the renderer draws: base colour times tint.
  glm::vec4 drawnColor() const { return _color * _tint; }

  // Properties by name. Names bound to a channel (above) are drawn; other names hold colours and
  // numbers the shaders do not read (kept for game code that stores values on materials).
  bool HasProperty(std::string_view property) const;
  glm::vec4 GetColor(std::string_view property) const;  // throws std::out_of_range for unknown names
  void SetColor(std::string_view property, glm::vec4 c);
  float GetFloat(std::string_view property) const;  // throws std::out_of_range for unknown names
  void SetFloat(std::string_view property, float value);
  // Makes a colour property name set (and read) a channel; a value stored under it moves there.
  void BindColorProperty(std::string property, ColorChannel channel);

  bool IsTransparent() const;
  std::shared_ptr<Material> Clone() const;

  // Throws std::runtime_error naming the file and the problem; see the file format above.
  static std::shared_ptr<Material> Load(const std::string& path);
  // The material of renderers that name none (white, lit).
  static std::shared_ptr<Material> Default();

 private:
  glm::vec4* Channel(std::string_view property);
  const glm::vec4* Channel(std::string_view property) const;

  glm::vec4 _color{1.0f};
  glm::vec4 _tint{1.0f};
  glm::vec4 _emission{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<std::pair<std::string, ColorChannel>> _bindings;  // names beyond the built-in ones
  std::map<std::string, glm::vec4, std::less<>> _colors;
  std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
