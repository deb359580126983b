// The built-in interface sprites, drawn in code so the game needs no picture files for its icons.
// Each shape is an inside/outside test sampled 4x4 times per pixel (anti-aliased edges), filled in
// white unless the icon has its own colours (the coin); images tint them with their colour. Shapes
// are plain lambdas and Fill a template, so the tests inline into the sampling loop.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/sprite.h"

namespace engine::ui {
namespace {

class Picture {
 public:
  Picture(int w, int h) : w(w), h(h), rgba(size_t(w) * size_t(h) * 4, 0) {}

  // Paints colour over the picture where the shape covers it ("over" compositing).
  template <class Shape>
  void Fill(const Shape& inside, glm::vec4 color) {
    constexpr int kSub = 4;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx)
            hits +=
                inside({float(x) + (float(sx) + 0.5f) / kSub, float(y) + (float(sy) + 0.5f) / kSub}) ? 1 : 0;
        if (hits == 0) continue;
        float a = color.a * float(hits) / float(kSub * kSub);
        uint8_t* px = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        float dstA = float(px[3]) / 255.0f;
        float outA = a + dstA * (1.0f - a);
        for (int c = 0; c < 3; ++c) {
          float dst = float(px[c]) / 255.0f;
          float out = outA > 0.0f ? (color[c] * a + dst * dstA * (1.0f - a)) / outA : 0.0f;
          px[c] = uint8_t(std::lround(out * 255.0f));
        }
        px[3] = uint8_t(std::lround(outA * 255.0f));
      }
    }
  }

  int w, h;
  std::vector<uint8_t> rgba;
};

const glm::vec4 kWhite{1.0f};

auto Circle(glm::vec2 c, float r) {
  return [=](glm::vec2 p) { return glm::distance(p, c) <= r; };
}
auto Ring(glm::vec2 c, float outer, float inner) {
  return [=](glm::vec2 p) {
    float d = glm::distance(p, c);
    return d <= outer && d >= inner;
  };
}
auto RoundedBox(glm::vec2 min, glm::vec2 max, float r) {
  return [=](glm::vec2 p) {
    glm::vec2 q = glm::clamp(p, min + r, max - r);
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && glm::distance(p, q) <= r;
  };
}
// Inside a convex or star-shaped polygon (even-odd rule).
auto Polygon(std::vector<glm::vec2> pts) {
  return [pts = std::move(pts)](glm::vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const glm::vec2 a = pts[i], b = pts[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}
template <class A, class B>
auto Union(A a, B b) {
  return [=](glm::vec2 p) { return a(p) || b(p); };
}
auto Capsule(glm::vec2 a, glm::vec2 b, float r) {
  return [=](glm::vec2 p) {
    glm::vec2 ab = b - a;
    float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t) <= r;
  };
}

struct Drawn {
  const char* name;
  Picture picture;
  glm::vec4 border;
};

// The pictures are drawn once per process (every engine's library gets copies of the same pixels).
class Drawing {
 public:
  std::vector<Drawn> all;
  void Add(const char* name, const Picture& pic, glm::vec4 border = glm::vec4(0.0f)) {
    all.push_back({name, pic, border});
  }
};

Drawing DrawAll();

}  // namespace

void AddBuiltinSprites(SpriteLibrary& lib) {
  static const Drawing drawing = DrawAll();
  for (const Drawn& d : drawing.all)
    lib.Add(d.name, d.picture.w, d.picture.h, d.picture.rgba.data(), d.border);
}

namespace {

Drawing DrawAll() {
  Drawing lib;
  {
    Picture p(4, 4);
    p.Fill([](glm::vec2) { return true; }, kWhite);
    lib.Add("white", p);
  }
  {
    Picture p(128, 128);
    p.Fill(Circle({64, 64}, 63), kWhite);
    lib.Add("circle", p);
  }
  {
    Picture p(128, 128);
    p.Fill(Ring({64, 64}, 63, 49), kWhite);
    lib.Add("ring", p);
  }
  {
    // 9-slice: the 20-pixel corners keep their shape at any size.
    Picture p(64, 64);
    p.Fill(RoundedBox({0, 0}, {64, 64}, 20), kWhite);
    lib.Add("rounded", p, glm::vec4(24.0f));
  }
  {
    Picture p(128, 128);
    p.Fill(Circle({64, 64}, 62), {0.72f, 0.45f, 0.05f, 1.0f});
    p.Fill(Circle({64, 64}, 54), {1.0f, 0.80f, 0.16f, 1.0f});
    p.Fill(Ring({64, 64}, 42, 36), {0.85f, 0.58f, 0.07f, 1.0f});
    p.Fill(RoundedBox({56, 40}, {72, 88}, 6), {0.85f, 0.58f, 0.07f, 1.0f});
    lib.Add("coin", p);
  }
  {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
      float angle = float(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
      float r = (i % 2 == 0) ? 62.0f : 25.0f;
      pts.push_back({64.0f + r * std::cos(angle), 68.0f + r * std::sin(angle)});
    }
    Picture p(128, 128);
    p.Fill(Polygon(pts), kWhite);
    lib.Add("star", p);
  }
  {
    Picture lock(128, 128);
    // Shackle: the upper half of a ring and two legs; body: a rounded box.
    lock.Fill(
        [](glm::vec2 q) {
          return q.y <= 56.0f && glm::distance(q, glm::vec2(64, 50)) <= 34.0f &&
                 glm::distance(q, glm::vec2(64, 50)) >= 22.0f;
        },
        kWhite);
    lock.Fill(RoundedBox({30, 50}, {42, 66}, 0), kWhite);
    lock.Fill(RoundedBox({86, 50}, {98, 66}, 0), kWhite);
    lock.Fill(RoundedBox({18, 60}, {110, 124}, 12), kWhite);
    lock.Fill(Circle({64, 86}, 9), {0.0f, 0.0f, 0.0f, 0.55f});
    lock.Fill(RoundedBox({60, 88}, {68, 108}, 3), {0.0f, 0.0f, 0.0f, 0.55f});
    lib.Add("lock", lock);
  }
  {
    Picture p(128, 128);
    p.Fill(RoundedBox({30, 20}, {54, 108}, 6), kWhite);
    p.Fill(RoundedBox({74, 20}, {98, 108}, 6), kWhite);
    lib.Add("pause", p);
  }
  {
    Picture p(128, 128);
    p.Fill(Polygon({{64, 4}, {120, 64}, {84, 64}, {84, 124}, {44, 124}, {44, 64}, {8, 64}}), kWhite);
    lib.Add("arrow", p);
  }
  {
    // A pointing hand: index finger up, three folded fingers and the palm, thumb at the side.
    Picture p(128, 160);
    auto finger = Capsule({52, 16}, {52, 80}, 12);
    auto palm = RoundedBox({38, 66}, {110, 150}, 20);
    auto folded = Union(Capsule({72, 70}, {72, 86}, 11),
                        Union(Capsule({90, 74}, {90, 90}, 10), Capsule({106, 80}, {106, 96}, 9)));
    auto thumb = Capsule({40, 110}, {18, 84}, 12);
    p.Fill(Union(Union(finger, palm), Union(folded, thumb)), kWhite);
    lib.Add("hand", p);
  }
  {
    Picture p(128, 128);
    p.Fill(Union(Capsule({24, 24}, {104, 104}, 12), Capsule({104, 24}, {24, 104}, 12)), kWhite);
    lib.Add("close", p);
  }
  {
    Picture p(128, 128);
    p.Fill(Polygon({{28, 12}, {116, 64}, {28, 116}}), kWhite);
    lib.Add("play", p);
  }
  return lib;
}

}  // namespace
}  // namespace engine::ui
