/*
 * Keeps RGBA8 images in main memory, decoded from files by stb_image or generated in code, each
 * under its own resource id. Every factory goes through the constructor, which guarantees that the
 * buffer holds exactly width * height * 4 bytes. Replacing the pixels raises the version, and
 * destruction queues the id for release.
 */
#include "platform/render/texture.h"

#include <map>
#include <stdexcept>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/render/gpu_resource.h"

namespace engine {

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)), _id(render_detail::NewResourceId()) {
  // The sign checks come first so that no negative size is converted to size_t. A 2x2 image needs
  // exactly 16 bytes.
  if (width <= 0 || height <= 0 || _pixels.size() != size_t(width) * size_t(height) * 4)
    throw std::invalid_argument("Texture2D: " + std::to_string(_pixels.size()) + " bytes do not make a " +
                                std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
}

Texture2D::~Texture2D() {
  render_detail::QueueRelease(_id);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
  // Weak pointers let a texture die with its last user. The expired entry stays in the map until
  // the same path is loaded again and overwrites it. Keys are the path strings as given, so two
  // spellings of one file make two textures.
  static std::map<std::string, std::weak_ptr<Texture2D>> cache;
  if (auto it = cache.find(path); it != cache.end())
    if (auto alive = it->second.lock()) return alive;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image convert to RGBA whatever the file holds, which the w * h * 4 copy
  // below relies on; channels only receives the file's own count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) throw std::runtime_error(path + ": cannot read the image: " + stbi_failure_reason());
  std::vector<uint8_t> pixels(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  auto texture = std::make_shared<Texture2D>(w, h, std::move(pixels));
  texture->name = path;
  cache[path] = texture;
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Checker(int size, int cells, uint32_t a, uint32_t b) {
  std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
  // cells is the side of one cell in pixels, at least 1 so the divisions below cannot divide by
  // zero. With size 4 and cells 2, the top row is a a b b.
  int cell = std::max(1, cells);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint32_t c = ((x / cell + y / cell) % 2 == 0) ? a : b;
      uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
      // The top byte is red: 0xFF8000FF is stored as 255, 128, 0, 255.
      p[0] = uint8_t(c >> 24);
      p[1] = uint8_t(c >> 16);
      p[2] = uint8_t(c >> 8);
      p[3] = uint8_t(c);
    }
  auto t = std::make_shared<Texture2D>(size, size, std::move(px));
  t->name = "Checker";
  return t;
}

std::shared_ptr<Texture2D> Texture2D::White() {
  // All callers share this one texture, so a change made through one pointer shows for everyone.
  static std::shared_ptr<Texture2D> white =
      std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return white;
}

void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != _pixels.size())
    throw std::invalid_argument("Texture2D::SetPixels: expected " + std::to_string(_pixels.size()) +
                                " bytes");
  _pixels = std::move(rgba);
  // Raised only after a successful swap, so comparing version() with a remembered value reveals
  // new pixels.
  ++_version;
}

uint32_t Texture2D::GetPixel(int x, int y) const {
  // x and y must lie inside the image, as the index is not checked. In a 4 pixel wide image, (1,
  // 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace engine
