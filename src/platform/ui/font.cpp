/*
 * Reads TrueType files, rasterises characters through stb_truetype, packs them into one atlas and
 * decodes UTF-8 into the code points these steps take. On a cache miss the face fills a shared
 * coverage buffer, which is copied into the atlas alpha before the glyph is indexed. Rasterising
 * reuses the face's scratch memory even though the method is const, so one face must not rasterise
 * on two threads at once.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine::ui {
namespace {

// stb_truetype's working memory while it rasterises one glyph (its outline, edges and scanlines):
// taken from a buffer the face keeps, so that rasterising a glyph does not allocate. Emptied before
// each glyph (stb gives back everything it took by then); what does not fit comes from the heap.
struct Scratch {
  static constexpr size_t kSize = 128 * 1024;
  std::unique_ptr<unsigned char[]> buffer = std::make_unique<unsigned char[]>(kSize);
  size_t used = 0;

  bool Holds(const void* p) const {
    const auto* byte = static_cast<const unsigned char*>(p);
    return byte >= buffer.get() && byte < buffer.get() + kSize;
  }
};

void* ScratchAlloc(size_t size, void* userdata) {
  auto* scratch = static_cast<Scratch*>(userdata);
  // Rounded up to a multiple of 16 so that the next block also starts on one: 20 becomes 32.
  size = (size + 15) & ~size_t(15);
  // used never exceeds kSize, so this subtraction cannot wrap.
  if (scratch && size <= Scratch::kSize - scratch->used) {
    void* p = scratch->buffer.get() + scratch->used;
    scratch->used += size;
    return p;
  }
  return std::malloc(size);
}

void ScratchFree(void* p, void* userdata) {
  auto* scratch = static_cast<Scratch*>(userdata);
  // Blocks inside the buffer are not freed one by one; Rasterise releases them together by setting
  // used to 0.
  if (!scratch || !scratch->Holds(p)) std::free(p);
}

}  // namespace
}  // namespace engine::ui

#define STBTT_STATIC
// Both macros must be defined before the include, or stb_truetype uses plain malloc and free.
#define STBTT_malloc(size, userdata) engine::ui::ScratchAlloc(size, userdata)
#define STBTT_free(p, userdata) engine::ui::ScratchFree(p, userdata)
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/core/engine.h"

namespace engine::ui {

struct FontFace::Impl {
  stbtt_fontinfo info;
  int ascent = 0, descent = 0, lineGap = 0;
  Scratch scratch;
};

FontFace::FontFace(const std::string& path) : _path(path), _impl(std::make_unique<Impl>()) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("font file " + path + " is missing or cannot be read");
  _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The -1 makes an empty file fail the next test instead of being parsed.
  int offset = _data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
  // stb keeps pointing into _data, so the bytes must stay unchanged for as long as the face lives.
  if (offset < 0 || !stbtt_InitFont(&_impl->info, _data.data(), offset))
    throw std::runtime_error("font file " + path + " is not a TrueType font");
  _impl->info.userdata = &_impl->scratch;
  stbtt_GetFontVMetrics(&_impl->info, &_impl->ascent, &_impl->descent, &_impl->lineGap);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

float FontFace::Scale(float pixelHeight) const {
  return stbtt_ScaleForPixelHeight(&_impl->info, pixelHeight);
}
float FontFace::ascent(float px) const {
  return float(_impl->ascent) * Scale(px);
}
float FontFace::lineHeight(float px) const {
  // descent is negative below the baseline, so subtracting it adds its depth: 1900, -480 and 0
  // give 2380 font units.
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

FontFace::Bitmap FontFace::Rasterise(uint32_t cp, float px, std::vector<uint8_t>& coverage) const {
  Bitmap b;
  float scale = Scale(px);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&_impl->info, int(cp), scale, scale, &x0, &y0, &x1, &y1);
  b.width = std::max(0, x1 - x0);
  b.height = std::max(0, y1 - y0);
  b.xoff = x0;
  // y grows downwards, so a box that starts above the baseline has a negative yoff.
  b.yoff = y0;
  coverage.assign(size_t(b.width) * size_t(b.height), 0);
  _impl->scratch.used = 0;
  // A space has no outline: its box and coverage are empty, and there is nothing to draw.
  if (b.width > 0 && b.height > 0)
    stbtt_MakeCodepointBitmap(&_impl->info, coverage.data(), b.width, b.height, b.width, scale, scale,
                              int(cp));
  return b;
}

GlyphCache::GlyphCache() : _pixels(size_t(kSize) * kSize * 4, 0) {
  // White RGB everywhere: the shader multiplies the label colour with (1, 1, 1, coverage).
  for (size_t i = 0; i < _pixels.size(); i += 4) _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = 255;
  // Get returns references into _glyphs; with this capacity emplace_back never moves the glyphs
  // already there.
  _glyphs.reserve(kMaxGlyphs);
  _index.reserve(kMaxGlyphs);
  _coverage.reserve(size_t(kLargestGlyph) * kLargestGlyph);
}

// Clears alpha only, since RGB stays white. Glyph references and atlas positions obtained earlier
// are stale afterwards, which callers can detect from the counters.
void GlyphCache::Reset() {
  _glyphs.clear();
  _index.clear();
  for (size_t i = 3; i < _pixels.size(); i += 4) _pixels[i] = 0;
  _shelfX = _shelfY = _shelfH = 0;
  ++_version;
  ++_resets;
}

const Glyph& GlyphCache::Get(const FontFace& face, uint32_t cp, int pixelHeight) {
  // Clamped before the key is built, so sizes 256 and 300 share one glyph.
  pixelHeight = std::clamp(pixelHeight, 1, kMaxPixelHeight);
  const Key key{&face, cp, pixelHeight};
  const auto byKey = [](const std::pair<Key, uint32_t>& entry, const Key& k) { return entry.first < k; };
  // On a miss this is also the place to insert the new key, which keeps _index sorted.
  auto at = std::lower_bound(_index.begin(), _index.end(), key, byKey);
  if (at != _index.end() && at->first == key) return _glyphs[at->second];

  const FontFace::Bitmap bitmap = face.Rasterise(cp, float(pixelHeight), _coverage);
  constexpr int kPad = 1;
  // Glyphs fill a shelf from left to right. At _shelfX 1000 a glyph 30 wide needs 1031, more than
  // 1024, so a new shelf starts below the tallest glyph of this one.
  if (_shelfX + bitmap.width + kPad > kSize) {
    _shelfY += _shelfH;
    _shelfX = 0;
    _shelfH = 0;
  }
  if (_shelfY + bitmap.height + kPad > kSize || _glyphs.size() == kMaxGlyphs) {
    Reset();
    // Reset cleared _index and so invalidated the position found above.
    at = _index.begin();
  }
  const int x = _shelfX, y = _shelfY;
  for (int row = 0; row < bitmap.height; ++row)
    for (int col = 0; col < bitmap.width; ++col)
      _pixels[(size_t(y + row) * kSize + size_t(x + col)) * 4 + 3] =
          _coverage[size_t(row) * size_t(bitmap.width) + size_t(col)];
  // The padding leaves a blank column and row, so filtered sampling at a glyph's edge does not
  // pick up its neighbour.
  _shelfX += bitmap.width + kPad;
  _shelfH = std::max(_shelfH, bitmap.height + kPad);
  // An empty glyph changes no pixels, so the version can stay.
  if (bitmap.width > 0) ++_version;

  Glyph& g = _glyphs.emplace_back();
  const float inv = 1.0f / float(kSize);
  g.uvMin = {float(x) * inv, float(y) * inv};
  g.uvMax = {float(x + bitmap.width) * inv, float(y + bitmap.height) * inv};
  g.offset = {float(bitmap.xoff), float(bitmap.yoff)};
  g.size = {float(bitmap.width), float(bitmap.height)};
  g.advance = face.Advance(cp, float(pixelHeight));
  _index.insert(at, {key, uint32_t(_glyphs.size() - 1)});
  return g;
}

const FontFace& FontLibrary::Face(bool bold) {
  auto& slot = bold ? _bold : _regular;
  if (!slot) {
    const std::string file = bold ? kBoldFile : kRegularFile;
    const std::string path =
        Engine::HasCurrent() ? Engine::Get().AssetPath(file) : (Engine::DefaultAssetsRoot() / file).string();
    // If the constructor throws, the slot stays empty and the next call tries the file again.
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
  // A code point takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    // The lead byte's high bits give the number of continuation bytes: 0xC3 >> 5 is 6, so one
    // follows. A stray continuation byte such as 0x80 matches nothing and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For 0xC3 0xA9 it leaves 3, and the loop makes
    // (3 << 6) | 0x29, which is 0xE9.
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
      // Skips the lead byte alone, so a valid character after a cut-off sequence survives: 0xC3
      // then 'A' gives U+FFFD and 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
}

}  // namespace engine::ui
