/*
 * Looks up material colours and numbers by property name, decides whether a material counts as
 * transparent, and loads materials from JSON. A colour name leads through Channel either to one of
 * three fields that are drawn or, when nothing matches, to a plain map of stored values; reading,
 * writing and the existence test all share that lookup. Load fills a new material through the same
 * setters and shares it by path through a cache, while Clone gives a separate copy.
 */
#include "platform/render/material.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace engine {

glm::vec4* Material::Channel(std::string_view p) {
  // The const overload does the lookup; the cast only gives back the write access this non-const
  // object already has.
  return const_cast<glm::vec4*>(std::as_const(*this).Channel(p));
}

const glm::vec4* Material::Channel(std::string_view p) const {
  auto of = [this](ColorChannel c) -> const glm::vec4* {
    switch (c) {
      case ColorChannel::Base:
        return &_color;
      case ColorChannel::Tint:
        return &_tint;
      case ColorChannel::Emission:
        return &_emission;
    }
    return nullptr;
  };
  // Built-in names are matched before the bindings, so binding "_Color" to another channel does
  // not redirect it.
  if (p == "_Color") return &_color;
  if (p == "_TintColor") return &_tint;
  if (p == "_EmissionColor") return &_emission;
  for (const auto& [name, channel] : _bindings)
    if (name == p) return of(channel);
  return nullptr;
}

void Material::BindColorProperty(std::string property, ColorChannel channel) {
  // An earlier binding of the same name is dropped first, so a name is listed at most once and
  // binding it again replaces its channel.
  std::erase_if(_bindings, [&](const auto& b) { return b.first == property; });
  // A value stored before the binding has to move, because a name that resolves to a channel is no
  // longer looked up in _colors. If "_GlowColor" was stored as red and is then bound to Emission,
  // the emission becomes red and the map entry goes.
  auto stored = _colors.find(property);
  _bindings.emplace_back(property, channel);
  if (stored != _colors.end()) {
    *Channel(property) = stored->second;
    _colors.erase(stored);
  }
}

bool Material::HasProperty(std::string_view p) const {
  // "_MainTex" counts as present even while mainTexture is null. Colours and numbers live in
  // separate maps, so one name may hold both.
  return Channel(p) || p == "_MainTex" || _colors.count(p) || _floats.count(p);
}

glm::vec4 Material::GetColor(std::string_view p) const {
  if (const glm::vec4* c = Channel(p)) return *c;
  auto it = _colors.find(p);
  if (it == _colors.end())
    throw std::out_of_range("material '" + name + "' has no colour property '" + std::string(p) + "'");
  return it->second;
}

void Material::SetColor(std::string_view p, glm::vec4 c) {
  if (glm::vec4* channel = Channel(p))
    *channel = c;
  else
    _colors[std::string(p)] = c;
}

float Material::GetFloat(std::string_view p) const {
  auto it = _floats.find(p);
  if (it == _floats.end())
    throw std::out_of_range("material '" + name + "' has no number property '" + std::string(p) + "'");
  return it->second;
}

void Material::SetFloat(std::string_view p, float value) {
  _floats[std::string(p)] = value;
}

bool Material::IsTransparent() const {
  switch (renderMode) {
    case RenderMode::Opaque:
      return false;
    case RenderMode::Transparent:
      return true;
    case RenderMode::Auto:
      // Base and tint alpha count together: 0.8 times 0.5 gives 0.4, so the material is
      // transparent. The margin below 1 keeps tiny rounding errors from changing the pass.
      return drawnColor().a < 0.999f;
  }
  return false;
}

std::shared_ptr<Material> Material::Clone() const {
  // The member-wise copy has its own colours, bindings and stored values, but mainTexture still
  // points to the same texture object.
  auto copy = std::make_shared<Material>();
  *copy = *this;
  copy->name = name + " (Instance)";
  return copy;
}

std::shared_ptr<Material> Material::Default() {
  // Built on the first call and handed to every caller, so a change made through this pointer
  // shows wherever the default is used; Clone it before editing.
  static auto material = [] {
    auto m = std::make_shared<Material>();
    m->name = "Default";
    return m;
  }();
  return material;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
  // Weak pointers let a material die with its last user; the next Load of that path then finds an
  // expired entry and reads the file again.
  static std::map<std::string, std::weak_ptr<Material>> cache;
  if (auto it = cache.find(path); it != cache.end())
    if (auto alive = it->second.lock()) return alive;

  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the material file");
  nlohmann::json j;
  try {
    in >> j;
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": not valid JSON: " + e.what());
  }
  if (!j.is_object()) throw std::runtime_error(path + ": a material file holds one JSON object");

  auto m = std::make_shared<Material>();
  m->name = path;
  try {
    auto readColor = [&](const char* member) {
      auto c = j.at(member);
      if (!c.is_array() || (c.size() != 3 && c.size() != 4))
        throw std::runtime_error(std::string("'") + member + "' must be [r, g, b] or [r, g, b, a]");
      // Three numbers get alpha 1, so [0.2, 0.4, 0.6] is fully opaque.
      return glm::vec4(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                       c.size() == 4 ? c[3].get<float>() : 1.0f);
    };
    if (j.contains("color")) m->SetColor(readColor("color"));
    if (j.contains("tint")) m->SetColor("_TintColor", readColor("tint"));
    if (j.contains("emission")) m->SetColor("_EmissionColor", readColor("emission"));
    if (j.contains("colorProperties")) {
      const auto& bindings = j.at("colorProperties");
      if (!bindings.is_object())
        throw std::runtime_error("'colorProperties' must map property names to base, tint or emission");
      for (const auto& [property, value] : bindings.items()) {
        // A value that is not a string matches none of the three channel names and so ends in the
        // error below, which names the property.
        const std::string channel = value.is_string() ? value.get<std::string>() : std::string();
        if (channel == "base")
          m->BindColorProperty(property, ColorChannel::Base);
        else if (channel == "tint")
          m->BindColorProperty(property, ColorChannel::Tint);
        else if (channel == "emission")
          m->BindColorProperty(property, ColorChannel::Emission);
        else
          throw std::runtime_error("'colorProperties." + property + "' must be base, tint or emission");
      }
    }
    if (j.contains("renderMode")) {
      std::string mode = j.at("renderMode").get<std::string>();
      if (mode == "auto")
        m->renderMode = RenderMode::Auto;
      else if (mode == "opaque")
        m->renderMode = RenderMode::Opaque;
      else if (mode == "transparent")
        m->renderMode = RenderMode::Transparent;
      else
        throw std::runtime_error("'renderMode' must be auto, opaque or transparent, not '" + mode + "'");
    }
    if (j.contains("unlit")) m->unlit = j.at("unlit").get<bool>();
    if (j.contains("doubleSided")) m->doubleSided = j.at("doubleSided").get<bool>();
    if (j.contains("texture")) {
      std::string texture = j.at("texture").get<std::string>();
      // Texture paths are relative to the assets folder, like every asset path of a scene.
      m->mainTexture = Texture2D::Load(Engine::HasCurrent() ? Engine::Get().AssetPath(texture) : texture);
    }
  } catch (const nlohmann::json::exception& e) {
    // The library's errors for a wrong value type, such as text for "unlit", do not name the file,
    // so the path is put in front.
    throw std::runtime_error(path + ": " + e.what());
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    // A message that already starts with this path is passed on unchanged, which avoids naming the
    // file twice.
    if (what.rfind(path, 0) == 0) throw;
    throw std::runtime_error(path + ": " + what);
  }
  // Stored only once the whole file has been read, so a failed load leaves no half-filled material
  // behind and the next call tries again.
  cache[path] = m;
  return m;
}

}  // namespace engine
