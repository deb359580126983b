#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/core/engine.h"

namespace engine::ui {

struct FontFace::Impl {
  stbtt_fontinfo info;
  int ascent = 0, descent = 0, lineGap = 0;
};

FontFace::FontFace(const std::string& path) : _path(path), _impl(std::make_unique<Impl>()) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("font file " + path + " is missing or cannot be read");
  _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = _data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&_impl->info, _data.data(), offset))
    throw std::runtime_error("font file " + path + " is not a TrueType font");
  stbtt_GetFontVMetrics(&_impl->info, &_impl->ascent, &_impl->descent, &_impl->lineGap);
}

FontFace::~FontFace() = default;

float FontFace::Scale(float pixelHeight) const {
  return stbtt_ScaleForPixelHeight(&_impl->info, pixelHeight);
}
float FontFace::ascent(float px) const {
  return float(_impl->ascent) * Scale(px);
}
float FontFace::lineHeight(float px) const {
  return float(_impl->ascent - _impl->descent + _impl->lineGap) * Scale(px);
}
float FontFace::Advance(uint32_t cp, float px) const {
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&_impl->info, int(cp), &advance, &lsb);
  return float(advance) * Scale(px);
}
float FontFace::Kerning(uint32_t a, uint32_t b, float px) const {
  return float(stbtt_GetCodepointKernAdvance(&_impl->info, int(a), int(b))) * Scale(px);
}
bool FontFace::HasGlyph(uint32_t cp) const {
  return stbtt_FindGlyphIndex(&_impl->info, int(cp)) != 0;
}

FontFace::Bitmap FontFace::Rasterise(uint32_t cp, float px) const {
  Bitmap b;
  float scale = Scale(px);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&_impl->info, int(cp), scale, scale, &x0, &y0, &x1, &y1);
  b.width = std::max(0, x1 - x0);
  b.height = std::max(0, y1 - y0);
  b.xoff = x0;
  b.yoff = y0;
  b.coverage.assign(size_t(b.width) * size_t(b.height), 0);
  if (b.width > 0 && b.height > 0)
    stbtt_MakeCodepointBitmap(&_impl->info, b.coverage.data(), b.width, b.height, b.width, scale, scale,
                              int(cp));
  return b;
}

GlyphCache::GlyphCache() : _pixels(size_t(kSize) * kSize * 4, 0) {
  // White RGB everywhere: the shader multiplies the label colour with (1, 1, 1, coverage).
  for (size_t i = 0; i < _pixels.size(); i += 4) _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = 255;
}

void GlyphCache::Reset() {
  _glyphs.clear();
  for (size_t i = 3; i < _pixels.size(); i += 4) _pixels[i] = 0;
  _shelfX = _shelfY = _shelfH = 0;
  ++_version;
  ++_resets;
}

const Glyph& GlyphCache::Get(const FontFace& face, uint32_t cp, int pixelHeight) {
  pixelHeight = std::clamp(pixelHeight, 1, 256);
  Key key{&face, cp, pixelHeight};
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

  FontFace::Bitmap bitmap = face.Rasterise(cp, float(pixelHeight));
  constexpr int kPad = 1;
  if (_shelfX + bitmap.width + kPad > kSize) {
    _shelfY += _shelfH;
    _shelfX = 0;
    _shelfH = 0;
  }
  if (_shelfY + bitmap.height + kPad > kSize) {
    Reset();
  }
  const int x = _shelfX, y = _shelfY;
  for (int row = 0; row < bitmap.height; ++row)
    for (int col = 0; col < bitmap.width; ++col)
      _pixels[(size_t(y + row) * kSize + size_t(x + col)) * 4 + 3] =
          bitmap.coverage[size_t(row) * size_t(bitmap.width) + size_t(col)];
  _shelfX += bitmap.width + kPad;
  _shelfH = std::max(_shelfH, bitmap.height + kPad);
  if (bitmap.width > 0) ++_version;

  Glyph g;
  const float inv = 1.0f / float(kSize);
  g.uvMin = {float(x) * inv, float(y) * inv};
  g.uvMax = {float(x + bitmap.width) * inv, float(y + bitmap.height) * inv};
  g.offset = {float(bitmap.xoff), float(bitmap.yoff)};
  g.size = {float(bitmap.width), float(bitmap.height)};
  g.advance = face.Advance(cp, float(pixelHeight));
  return _glyphs.emplace(key, g).first->second;
}

const FontFace& FontLibrary::Face(bool bold) {
  auto& slot = bold ? _bold : _regular;
  if (!slot) {
    const std::string file = bold ? kBoldFile : kRegularFile;
    const std::string path =
        Engine::HasCurrent() ? Engine::Get().AssetPath(file) : (Engine::DefaultAssetsRoot() / file).string();
    slot = std::make_unique<FontFace>(path);
  }
  return *slot;
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  DecodeUtf8(text, out);
  return out;
}

void DecodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
  out.clear();
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + size_t(k) >= n || (s[i + size_t(k)] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
}

}  // namespace engine::ui
