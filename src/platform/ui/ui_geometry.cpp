#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, glm::vec2 t) {
  return a + (b - a) * t;
}

// The uv of a point of the rectangle, for a sprite spread over it.
glm::vec2 UvAt(const Rect& r, glm::vec2 p, glm::vec2 uvMin, glm::vec2 uvMax) {
  glm::vec2 size = r.size();
  glm::vec2 t{size.x != 0.0f ? (p.x - r.min.x) / size.x : 0.0f,
              size.y != 0.0f ? (p.y - r.min.y) / size.y : 0.0f};
  return Lerp(uvMin, uvMax, t);
}

// A pie of the rectangle swept from startAngle over sweep radians (positive: clockwise on screen),
// angle 0 pointing up. Corners inside the sweep are fan vertices, so the pie is exact.
void AppendRadial(UiBatch& batch, const Rect& r, float startAngle, float sweep, glm::vec2 uvMin,
                  glm::vec2 uvMax, Color color) {
  if (std::abs(sweep) <= 0.0f) return;
  const glm::vec2 c = r.center();
  const glm::vec2 half = r.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  auto boundary = [&](float angle) {
    glm::vec2 d{std::sin(angle), -std::cos(angle)};
    float k = std::max(std::abs(d.x) / half.x, std::abs(d.y) / half.y);
    return c + d / k;
  };
  // Angles of the corners, measured like the sweep: top-right, bottom-right, bottom-left, top-left.
  const float cornerAngle[4] = {std::atan2(half.x, half.y), kPi - std::atan2(half.x, half.y),
                                kPi + std::atan2(half.x, half.y), 2.0f * kPi - std::atan2(half.x, half.y)};
  const glm::vec2 corners[4] = {{r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}, r.min};

  std::vector<glm::vec2> points;
  points.push_back(boundary(startAngle));
  float dir = sweep > 0.0f ? 1.0f : -1.0f;
  float total = std::min(std::abs(sweep), 2.0f * kPi);
  // Corners met while sweeping, in sweep order (two turns of candidates cover any start angle).
  std::vector<std::pair<float, glm::vec2>> met;
  for (int turn = -1; turn <= 2; ++turn)
    for (int i = 0; i < 4; ++i) {
      float a = cornerAngle[i] + float(turn) * 2.0f * kPi;
      float along = (a - startAngle) * dir;
      if (along > 0.0f && along < total) met.push_back({along, corners[i]});
    }
  std::sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& m : met) points.push_back(m.second);
  points.push_back(boundary(startAngle + dir * total));

  uint32_t centre = batch.AddVertex(c, UvAt(r, c, uvMin, uvMax), color);
  uint32_t prev = batch.AddVertex(points[0], UvAt(r, points[0], uvMin, uvMax), color);
  for (size_t i = 1; i < points.size(); ++i) {
    uint32_t next = batch.AddVertex(points[i], UvAt(r, points[i], uvMin, uvMax), color);
    batch.AddTriangle(centre, prev, next);
    prev = next;
  }
}

void AppendSliced(UiBatch& batch, const Rect& r, const Sprite& s, glm::vec2 scale, Color color) {
  // Border sizes on screen; shrunk together when the rectangle is smaller than both borders.
  glm::vec2 lt{s.border.x * scale.x, s.border.y * scale.y};
  glm::vec2 rb{s.border.z * scale.x, s.border.w * scale.y};
  glm::vec2 size = r.size();
  for (int axis = 0; axis < 2; ++axis) {
    float sum = lt[axis] + rb[axis];
    if (sum > size[axis] && sum > 0.0f) {
      float k = size[axis] / sum;
      lt[axis] *= k;
      rb[axis] *= k;
    }
  }
  const glm::vec2 spriteSize{float(s.width), float(s.height)};
  const glm::vec2 uvSpan = s.uvMax - s.uvMin;
  float xs[4] = {r.min.x, r.min.x + lt.x, r.max.x - rb.x, r.max.x};
  float ys[4] = {r.min.y, r.min.y + lt.y, r.max.y - rb.y, r.max.y};
  float us[4] = {s.uvMin.x, s.uvMin.x + uvSpan.x * s.border.x / spriteSize.x,
                 s.uvMax.x - uvSpan.x * s.border.z / spriteSize.x, s.uvMax.x};
  float vs[4] = {s.uvMin.y, s.uvMin.y + uvSpan.y * s.border.y / spriteSize.y,
                 s.uvMax.y - uvSpan.y * s.border.w / spriteSize.y, s.uvMax.y};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      batch.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
    }
}

}  // namespace

void AppendImage(UiBatch& batch, const Image& image, const RectTransform& rt, Color tint,
                 const SpriteLibrary& sprites) {
  const Color color = image.color * tint;
  Rect r = rt.screenRect();
  const Sprite& sprite = image.sprite ? *image.sprite : sprites.white();
  glm::vec2 uvMin = sprite.uvMin, uvMax = sprite.uvMax;
  if (!image.sprite) {
    // A plain rectangle samples the middle of the white sprite only (no filtered edge).
    glm::vec2 mid = (uvMin + uvMax) * 0.5f;
    uvMin = uvMax = mid;
  }
  if (image.preserveAspect && image.sprite && sprite.height > 0 && r.height() > 0.0f) {
    float aspect = float(sprite.width) / float(sprite.height);
    glm::vec2 size = r.size(), c = r.center();
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    r = {c - size * 0.5f, c + size * 0.5f};
  }
  batch.Use(UiTexture::Sprites);

  if (image.type == Image::Type::Sliced && image.sprite && sprite.border != glm::vec4(0.0f)) {
    glm::vec3 ls = rt.gameObject().transform().localScale();
    AppendSliced(batch, r, sprite, rt.unitScale() * glm::vec2(ls.x, ls.y), color);
    return;
  }
  if (image.type != Image::Type::Filled) {
    batch.AddQuad(r.min, r.max, uvMin, uvMax, color);
    return;
  }
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
      Rect part = r;
      if (image.fillOrigin == 0)
        part.max.x = r.min.x + r.width() * fill;
      else
        part.min.x = r.max.x - r.width() * fill;
      batch.AddQuad(part.min, part.max, UvAt(r, part.min, uvMin, uvMax), UvAt(r, part.max, uvMin, uvMax),
                    color);
      break;
    }
    case Image::FillMethod::Vertical: {
      Rect part = r;
      if (image.fillOrigin == 0)
        part.min.y = r.max.y - r.height() * fill;  // grows up from the bottom
      else
        part.max.y = r.min.y + r.height() * fill;
      batch.AddQuad(part.min, part.max, UvAt(r, part.min, uvMin, uvMax), UvAt(r, part.max, uvMin, uvMax),
                    color);
      break;
    }
    case Image::FillMethod::Radial360: {
      if (fill >= 1.0f) {
        batch.AddQuad(r.min, r.max, uvMin, uvMax, color);
        break;
      }
      float start = float(((image.fillOrigin % 4) + 4) % 4) * 0.5f * kPi;
      float sweep = 2.0f * kPi * fill * (image.fillClockwise ? 1.0f : -1.0f);
      AppendRadial(batch, r, start, sweep, uvMin, uvMax, color);
      break;
    }
  }
}

void AppendLabel(UiBatch& batch, const Label& label, const RectTransform& rt, Color tint,
                 FontLibrary& fonts) {
  if (label.text.empty() || label.fontSize <= 0.0f) return;
  const FontFace& face = fonts.Face(label.bold);
  GlyphCache& cache = fonts.cache();
  const Color color = label.color * tint;
  const Rect r = rt.screenRect();

  // Glyphs are rasterised at the size of the label's parent space; the label's own scale (a pulse
  // tween, say) only stretches the quads, so animating it adds no glyphs to the cache.
  glm::vec3 ls = rt.gameObject().transform().localScale();
  const float basePx = label.fontSize * rt.unitScale().y;
  const int rasterPx = std::clamp(int(std::lround(basePx)), 1, 256);
  const glm::vec2 k = glm::vec2(basePx / float(rasterPx)) * glm::vec2(ls.x, ls.y);
  const float lineHeight = face.lineHeight(float(rasterPx)) * k.y;
  const float ascent = face.ascent(float(rasterPx)) * k.y;

  // Break into lines: at "\n", and at spaces when wrapping and the line would overflow.
  // Scratch kept from label to label (the interface is built on one thread): laying text out
  // allocates nothing once these have grown to the longest label.
  static std::vector<uint32_t> cps;
  DecodeUtf8(label.text, cps);
  struct Line {
    size_t begin, end;
    float width;
  };
  static std::vector<Line> lines;
  lines.clear();
  auto advanceOf = [&](size_t i) {
    float a = face.Advance(cps[i], float(rasterPx)) * k.x;
    if (i + 1 < cps.size()) a += face.Kerning(cps[i], cps[i + 1], float(rasterPx)) * k.x;
    return a;
  };
  size_t begin = 0;
  float width = 0.0f;
  size_t lastSpace = SIZE_MAX;
  float widthAtSpace = 0.0f;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == '\n') {
      lines.push_back({begin, i, width});
      begin = i + 1;
      width = 0.0f;
      lastSpace = SIZE_MAX;
      continue;
    }
    float a = advanceOf(i);
    if (label.wrap && width + a > r.width() && i > begin) {
      if (lastSpace != SIZE_MAX && lastSpace > begin) {
        lines.push_back({begin, lastSpace, widthAtSpace});
        begin = lastSpace + 1;
        width = 0.0f;
        for (size_t j = begin; j < i; ++j) width += advanceOf(j);
      } else {
        lines.push_back({begin, i, width});
        begin = i;
        width = 0.0f;
      }
      lastSpace = SIZE_MAX;
    }
    if (cps[i] == ' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    width += a;
  }
  lines.push_back({begin, cps.size(), width});

  const int a = int(label.alignment);
  const int column = a % 3, row = a / 3;
  const float blockHeight = lineHeight * float(lines.size());
  float top = row == 0 ? r.min.y : row == 1 ? r.center().y - blockHeight * 0.5f : r.max.y - blockHeight;
  batch.Use(UiTexture::Glyphs);
  // The drop shadow is the same text drawn first, offset and in the shadow colour.
  const glm::vec2 shadowShift = label.shadowOffset * rt.unitScale();
  const int passes = label.shadow ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const bool shadowPass = passes == 2 && pass == 0;
    const Color passColor = shadowPass ? label.shadowColor * Color(1.0f, 1.0f, 1.0f, color.a) : color;
    const glm::vec2 shift = shadowPass ? shadowShift : glm::vec2(0.0f);
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      float x = column == 0 ? r.min.x : column == 1 ? r.center().x - line.width * 0.5f : r.max.x - line.width;
      float baseline = top + float(li) * lineHeight + ascent;
      for (size_t i = line.begin; i < line.end; ++i) {
        uint32_t cp = cps[i];
        if (!face.HasGlyph(cp) && cp != ' ') cp = face.HasGlyph(0xFFFD) ? 0xFFFD : '?';
        const Glyph& g = cache.Get(face, cp, rasterPx);
        if (g.size.x > 0.0f && g.size.y > 0.0f) {
          glm::vec2 p0{std::round(x + g.offset.x * k.x), std::round(baseline + g.offset.y * k.y)};
          p0 += shift;
          batch.AddQuad(p0, p0 + g.size * k, g.uvMin, g.uvMax, passColor);
        }
        x += advanceOf(i);
      }
    }
  }
}

}  // namespace engine::ui
