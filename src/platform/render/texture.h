#pragma once
// Texture2D: an RGBA8 image for materials, read from a PNG (or JPEG) file or made in code.
// Rows are stored top row first, as image files are.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
 public:
  Texture2D(int width, int height, std::vector<uint8_t> rgba);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // Reads an image file; throws std::runtime_error naming the file and the problem. Loaded files are
  // shared: a second Load of the same path returns the same texture while it is alive.
  static std::shared_ptr<Texture2D> Load(const std::string& path);
  // A checkerboard of two colours (0xRRGGBBAA), cells pixels wide.
  static std::shared_ptr<Texture2D> Checker(int size, int cells, uint32_t a, uint32_t b);
  static std::shared_ptr<Texture2D> White();

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  void SetPixels(std::vector<uint8_t> rgba);  // same size
  uint32_t GetPixel(int x, int y) const;      // 0xRRGGBBAA

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  bool mipmaps = true;

  uint64_t gpuId() const { return _id; }
  uint32_t version() const { return _version; }

 private:
  int _width, _height;
  std::vector<uint8_t> _pixels;
  uint64_t _id;
  uint32_t _version = 1;
};

}  // namespace engine
