#pragma once
// Material: how a surface is shaded: a base colour (the property "_Color", alpha included), an
// optional texture ("_MainTex") multiplied with it and with the mesh's vertex colours, lit or unlit.
//
// Materials are shared objects: every renderer holding the same std::shared_ptr<Material> changes
// with it (fading one shared material fades all of them). MeshRenderer::material() makes a private
// copy for one renderer when that is wanted instead.
//
// Transparency: renderMode Auto (the default) draws the material in the transparent pass while its
// colour's alpha is below 1, so a fade needs no other change; Opaque and Transparent force a pass.
//
// Material files (JSON, for scenes: {"asset": "Materials/Defender.material"}):
//   {"color": [r, g, b, a], "texture": "Textures/grass.png", "renderMode": "auto|opaque|transparent",
//    "unlit": false, "doubleSided": false}
// A file is loaded once; every scene object naming it shares the one material.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

class Texture2D;

enum class RenderMode { Auto, Opaque, Transparent };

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

  // Properties by name. "_Color" is the base colour; other names hold colours and numbers the
  // shaders do not read (kept for game code that stores values on materials).
  bool HasProperty(std::string_view property) const;
  glm::vec4 GetColor(std::string_view property) const;  // throws std::out_of_range for unknown names
  void SetColor(std::string_view property, glm::vec4 c);
  float GetFloat(std::string_view property) const;  // throws std::out_of_range for unknown names
  void SetFloat(std::string_view property, float value);

  bool IsTransparent() const;
  std::shared_ptr<Material> Clone() const;

  // Throws std::runtime_error naming the file and the problem; see the file format above.
  static std::shared_ptr<Material> Load(const std::string& path);
  // The material of renderers that name none (white, lit).
  static std::shared_ptr<Material> Default();

 private:
  glm::vec4 _color{1.0f};
  std::map<std::string, glm::vec4, std::less<>> _colors;
  std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
