#pragma once
// Sprites: pictures for images, packed into one RGBA atlas (uploaded to the GPU by the renderer).
//
// Built-in sprites are drawn in code at start-up (see builtin_sprites.cpp): "white", "circle",
// "ring", "rounded" (9-slice), "coin", "star", "lock", "pause", "arrow", "hand", "close", "play".
// Other names are asset paths of PNG files ("UI/Flag.png"), loaded on first use.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

struct Sprite {
  std::string name;
  int width = 0;  // pixels
  int height = 0;
  glm::vec2 uvMin{0.0f};  // in the atlas; v grows downwards like the pixels
  glm::vec2 uvMax{0.0f};
  glm::vec4 border{0.0f};  // 9-slice borders in pixels: left, top, right, bottom
};

class SpriteAtlas {
 public:
  static constexpr int kSize = 1024;
  SpriteAtlas();
  // Reserves w x h pixels; returns false when the atlas is full.
  bool Place(int w, int h, int& x, int& y);
  void Blit(int x, int y, int w, int h, const uint8_t* rgba);

  const std::vector<uint8_t>& pixels() const { return _pixels; }
  uint32_t version() const { return _version; }  // changes whenever pixels change

 private:
  std::vector<uint8_t> _pixels;
  int _shelfX = 0, _shelfY = 0, _shelfH = 0;
  uint32_t _version = 1;
};

class SpriteLibrary {
 public:
  SpriteLibrary();  // draws the built-in sprites

  // A built-in sprite, a sprite added before, or a PNG loaded from the assets folder.
  // Throws std::runtime_error naming the file when it cannot be read.
  std::shared_ptr<const Sprite> Get(const std::string& name);
  std::shared_ptr<const Sprite> Find(const std::string& name) const;  // no loading; null when unknown
  std::shared_ptr<const Sprite> Add(const std::string& name, int w, int h, const uint8_t* rgba,
                                    glm::vec4 border = glm::vec4(0.0f));
  std::shared_ptr<const Sprite> LoadPng(const std::string& name, const std::string& path);

  const Sprite& white() const { return *_white; }
  const SpriteAtlas& atlas() const { return _atlas; }

 private:
  SpriteAtlas _atlas;
  std::map<std::string, std::shared_ptr<const Sprite>> _sprites;
  std::shared_ptr<const Sprite> _white;
};

// Draws the built-in sprites into the library.
void AddBuiltinSprites(SpriteLibrary& library);

}  // namespace engine::ui
