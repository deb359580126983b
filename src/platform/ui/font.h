#pragma once
// Fonts for labels: DejaVu Sans and DejaVu Sans Bold read with stb_truetype, and a glyph cache that
// rasterises each (character, pixel size, face) once into an RGBA atlas (white, coverage in alpha).
//
// The cache is bounded by its atlas: when a new glyph no longer fits, the cache is emptied and starts
// again (its version changes), so text that changes every frame never makes it grow without end.
// Its storage is set aside when it is made, so that rasterising a new glyph does not allocate.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

class FontFace {
 public:
  // Throws std::runtime_error naming the file when it is missing or not a font.
  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return _path; }
  // Metrics in pixels for a font whose line height (ascent - descent) is pixelHeight.
  float Scale(float pixelHeight) const;
  float ascent(float pixelHeight) const;
  float lineHeight(float pixelHeight) const;  // ascent - descent + line gap
  float Advance(uint32_t codepoint, float pixelHeight) const;
  float Kerning(uint32_t a, uint32_t b, float pixelHeight) const;
  bool HasGlyph(uint32_t codepoint) const;

  struct Bitmap {
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;  // from the pen on the baseline to the bitmap's top-left corner
  };
  // Writes the glyph's coverage, width x height bytes row by row, into coverage (its storage kept).
  Bitmap Rasterise(uint32_t codepoint, float pixelHeight, std::vector<uint8_t>& coverage) const;

 private:
  struct Impl;
  std::string _path;
  std::vector<uint8_t> _data;
  std::unique_ptr<Impl> _impl;
};

struct Glyph {
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  glm::vec2 offset{0.0f};  // pixels from the pen to the quad's top-left corner
  glm::vec2 size{0.0f};    // pixels
  float advance = 0.0f;
};

class GlyphCache {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kMaxPixelHeight = 256;  // larger sizes are rasterised at this one
  static constexpr size_t kMaxGlyphs = 4096;   // more empty the cache, as a full atlas does
  GlyphCache();

  // The glyph of codepoint at an integer pixel size; may empty the cache first (see above). The
  // glyph stays where it is until the cache is emptied.
  const Glyph& Get(const FontFace& face, uint32_t codepoint, int pixelHeight);

  const std::vector<uint8_t>& pixels() const { return _pixels; }  // RGBA, kSize x kSize
  uint32_t version() const { return _version; }                   // changes whenever pixels change
  uint32_t resets() const { return _resets; }
  int glyphCount() const { return int(_glyphs.size()); }

 private:
  void Reset();
  using Key = std::tuple<const FontFace*, uint32_t, int>;
  // A glyph's bitmap box at the largest size is about 1.2 times the size either way.
  static constexpr int kLargestGlyph = kMaxPixelHeight * 3 / 2;
  std::vector<Glyph> _glyphs;                    // in the order made; kMaxGlyphs set aside
  std::vector<std::pair<Key, uint32_t>> _index;  // sorted by key: where each glyph is in _glyphs
  std::vector<uint8_t> _coverage;                // the glyph being rasterised
  std::vector<uint8_t> _pixels;
  int _shelfX = 0, _shelfY = 0, _shelfH = 0;
  uint32_t _version = 1;
  uint32_t _resets = 0;
};

// The two faces labels use and the shared cache. Faces are read on first use.
class FontLibrary {
 public:
  // Font files under the assets root (of the current engine, or the default root without one).
  static constexpr const char* kRegularFile = "Fonts/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "Fonts/DejaVuSans-Bold.ttf";

  const FontFace& Face(bool bold);
  GlyphCache& cache() { return _cache; }

 private:
  std::unique_ptr<FontFace> _regular, _bold;
  GlyphCache _cache;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
// The same into `out` (emptied first), reusing its storage.
void DecodeUtf8(const std::string& text, std::vector<uint32_t>& out);

}  // namespace engine::ui
