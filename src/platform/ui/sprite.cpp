/*
 * Packs sprite pixels into one square atlas and keeps a name-to-sprite table over it. Get returns
 * a known sprite or loads a PNG; both PNGs and added pixels end in Add, which reserves a spot with
 * Place, copies with Blit and derives the texture coordinates. Space is only ever handed out, so
 * replacing a name uses new atlas room.
 */
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/core/engine.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace engine::ui {

namespace {
constexpr int kPadding = 2;  // transparent pixels between sprites, so linear filtering does not bleed
}

SpriteAtlas::SpriteAtlas() : _pixels(size_t(kSize) * kSize * 4, 0) {}

// Fills rows (shelves) from left to right, each as tall as its tallest sprite. A first sprite of
// 100x50 lands at (1, 1) and moves _shelfX to 102 and _shelfH to 52; one 1000 wide no longer fits
// beside it and opens a shelf at y = 52, landing at (1, 53).
bool SpriteAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kPadding > kSize || h + kPadding > kSize) return false;
  if (_shelfX + w + kPadding > kSize) {
    _shelfY += _shelfH;
    _shelfX = 0;
    _shelfH = 0;
  }
  if (_shelfY + h + kPadding > kSize) return false;
  // Half the padding goes on each side, which leaves kPadding pixels between neighbours.
  x = _shelfX + kPadding / 2;
  y = _shelfY + kPadding / 2;
  _shelfX += w + kPadding;
  _shelfH = std::max(_shelfH, h + kPadding);
  return true;
}

// Does no bounds check: x and y must come from a successful Place with the same w and h. The
// source rows are tightly packed, four bytes per pixel.
void SpriteAtlas::Blit(int x, int y, int w, int h, const uint8_t* rgba) {
  for (int row = 0; row < h; ++row)
    std::memcpy(&_pixels[(size_t(y + row) * kSize + size_t(x)) * 4], rgba + size_t(row) * size_t(w) * 4,
                size_t(w) * 4);
  ++_version;
}

SpriteLibrary::SpriteLibrary() {
  AddBuiltinSprites(*this);
  // white() dereferences this pointer, so the built-in sprites have to be added first.
  _white = Find("white");
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(const std::string& name) const {
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : it->second;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  if (auto found = Find(name)) return found;
  std::string path = Engine::HasCurrent() ? Engine::Get().AssetPath(name) : name;
  return LoadPng(name, path);
}

std::shared_ptr<const Sprite> SpriteLibrary::Add(const std::string& name, int w, int h, const uint8_t* rgba,
                                                 glm::vec4 border) {
  int x = 0, y = 0;
  if (!_atlas.Place(w, h, x, y))
    throw std::runtime_error("sprite '" + name + "' (" + std::to_string(w) + "x" + std::to_string(h) +
                             ") does not fit into the interface sprite atlas");
  _atlas.Blit(x, y, w, h, rgba);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = w;
  sprite->height = h;
  const float inv = 1.0f / float(SpriteAtlas::kSize);
  sprite->uvMin = {float(x) * inv, float(y) * inv};
  sprite->uvMax = {float(x + w) * inv, float(y + h) * inv};
  sprite->border = border;
  // Holders of an earlier sprite with this name keep it through their shared_ptr.
  _sprites[name] = sprite;
  return sprite;
}

std::shared_ptr<const Sprite> SpriteLibrary::LoadPng(const std::string& name, const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds, as Blit expects.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    throw std::runtime_error("cannot read sprite " + path + ": " + (reason ? reason : "not a PNG file"));
  }
  try {
    auto sprite = Add(name, w, h, data);
    stbi_image_free(data);
    return sprite;
  } catch (...) {
    // Add throws when the atlas is full, and the decoded pixels must be released then too.
    stbi_image_free(data);
    throw;
  }
}

}  // namespace engine::ui
