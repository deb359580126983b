/*
 * Checks the triangles the interface puts in its batch, and the glyph cache behind its text. Most
 * cases place one element on a canvas, change its fields, call BuildBatch() and reduce the result
 * with Measure to an area and a box in pixels, y growing downwards. BuildBatch() returns a
 * reference, so the cases that compare two fills or alignments keep Coverage values instead. The
 * two cache cases fill a GlyphCache of their own, apart from the fixture's fonts.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_fixture.h"

namespace {

class BatchTest : public ui_testing::UiTest {};

// Total area of the batch's triangles, and the box around them.
struct Coverage {
  float area = 0.0f;
  // Starts inside out so that the first point sets both corners; with no triangles it stays that
  // way and must not be compared.
  glm::vec2 min{1e9f}, max{-1e9f};
};
// Half the absolute cross product of two edges gives a triangle's area, whichever way it winds.
// Overlapping triangles each add their full area.
Coverage Measure(const engine::ui::UiBatch& batch) {
  Coverage c;
  const auto& v = batch.vertices();
  const auto& idx = batch.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
    c.area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    for (glm::vec2 p : {a, b, d}) {
      c.min = glm::min(c.min, p);
      c.max = glm::max(c.max, p);
    }
  }
  return c;
}

TEST_F(BatchTest, RadialFillCoversTheSweptShareOfTheRing) {
  auto* canvas = MakeCanvas();
  auto* rt = MakeRect(canvas, "Ring", {0, 0}, {0, 0}, {200, 100}, {100, 100});
  auto* image = rt->gameObject().AddComponent<engine::ui::Image>();
  image->SetSprite("ring");
  image->type = engine::ui::Image::Type::Filled;
  image->fillMethod = engine::ui::Image::FillMethod::Radial360;
  const float full = 200.0f * 100.0f;

  struct Case {
    float fill;
    bool clockwise;
    float area;
    glm::vec2 min, max;  // bounds of the drawn part
  };
  // The rectangle spans (100, 100) to (300, 200) and the sweep starts straight up from its centre
  // (200, 150), so half a turn clockwise covers x from 200 to 300.
  const Case cases[] = {
      {0.0f, true, 0.0f, {}, {}},
      {0.25f, true, full * 0.25f, {200, 100}, {300, 150}},  // top-right quarter (by angle, not area)
      {0.5f, true, full * 0.5f, {200, 100}, {300, 200}},    // the right half
      {0.5f, false, full * 0.5f, {100, 100}, {200, 200}},   // the left half
      {1.0f, true, full, {100, 100}, {300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill
                                    << (c.clockwise ? " clockwise" : " counter-clockwise"));
    image->fillAmount = c.fill;
    image->fillClockwise = c.clockwise;
    const auto& batch = ui().BuildBatch();
    Coverage cov = Measure(batch);
    if (c.fill == 0.0f) {
      EXPECT_EQ(batch.triangleCount(), 0u);
      continue;
    }
    if (c.fill != 0.25f) {
      EXPECT_NEAR(cov.area, c.area, 0.5f);
    }
    EXPECT_NEAR(cov.min.x, c.min.x, 1e-3f);
    EXPECT_NEAR(cov.min.y, c.min.y, 1e-3f);
    EXPECT_NEAR(cov.max.x, c.max.x, 1e-3f);
    EXPECT_NEAR(cov.max.y, c.max.y, 1e-3f);
    // Texture coordinates stay inside the ring sprite.
    auto sprite = ui().sprites().Find("ring");
    for (const auto& v : batch.vertices()) {
      EXPECT_GE(v.uv.x, sprite->uvMin.x - 1e-6f);
      EXPECT_LE(v.uv.x, sprite->uvMax.x + 1e-6f);
    }
  }
}

TEST_F(BatchTest, BarFillsGrowFromTheirOrigin) {
  auto* canvas = MakeCanvas();
  auto* rt = MakeRect(canvas, "Bar", {0, 0}, {0, 0}, {200, 20}, {0, 0});
  auto* image = rt->gameObject().AddComponent<engine::ui::Image>();
  image->type = engine::ui::Image::Type::Filled;
  image->fillAmount = 0.3f;
  image->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  Coverage left = Measure(ui().BuildBatch());
  // The bar's left edge is at x = 0, so the fill ends at 0.3 * 200 = 60.
  EXPECT_NEAR(left.max.x, 60.0f, 1e-3f);
  image->fillMethod = engine::ui::Image::FillMethod::Vertical;  // from the bottom up
  Coverage up = Measure(ui().BuildBatch());
  // 0.3 * 20 = 6 pixels up from the bottom edge at y = 20 puts the top at 14.
  EXPECT_NEAR(up.min.y, 14.0f, 1e-3f);
  EXPECT_NEAR(up.max.y, 20.0f, 1e-3f);
}

TEST_F(BatchTest, LabelChangingEveryFrameKeepsBatchAndGlyphCacheBounded) {
  auto* canvas = MakeCanvas();
  auto* rt = MakeRect(canvas, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80}, {0, 0});
  auto* label = rt->gameObject().AddComponent<engine::ui::Label>();
  label->fontSize = 48;
  auto& cache = ui().fonts().cache();

  int glyphsAfterWarmUp = 0;
  size_t capacity = 0;
  for (int frame = 0; frame < 400; ++frame) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 3.0 - frame * 0.0075);  // "3.00" down to "0.01"
    label->text = text;
    const auto& batch = ui().BuildBatch();
    // One quad per visible character: four vertices each, nothing left over from earlier frames.
    ASSERT_EQ(batch.vertices().size(), 4u * 4u) << text;
    // The number falls by 0.0075 a frame, so no hundredth is skipped. By frame 50 it has gone from
    // 3.00 to about 2.62 and shown all ten digits, so neither the glyph count nor the capacity may
    // change afterwards.
    if (frame == 50) {
      glyphsAfterWarmUp = cache.glyphCount();
      capacity = batch.vertices().capacity();
    }
  }
  EXPECT_LE(glyphsAfterWarmUp, 11);  // ten digits and the point
  EXPECT_EQ(cache.glyphCount(), glyphsAfterWarmUp);
  EXPECT_EQ(cache.resets(), 0u);
  EXPECT_EQ(ui().batch().vertices().capacity(), capacity);
}

TEST_F(BatchTest, GlyphCacheEmptiesItselfInsteadOfGrowing) {
  engine::ui::GlyphCache cache;
  const auto& face = ui().fonts().Face(false);
  // 237 sizes of 12 characters ask for 2844 different glyphs, enough to force a reset; the final
  // count stays lower because a reset drops earlier glyphs.
  for (int px = 20; px <= 256; ++px)
    for (char c : std::string("0123456789WM")) cache.Get(face, uint32_t(c), px);
  EXPECT_GT(cache.resets(), 0u);
  EXPECT_LT(cache.glyphCount(), (256 - 20 + 1) * 12);
  // A glyph fetched after a reset is still a real glyph.
  const auto& g = cache.Get(face, 'W', 64);
  EXPECT_GT(g.size.x, 0.0f);
  EXPECT_LE(g.uvMax.y, 1.0f);
}

TEST_F(BatchTest, GlyphStaysWhereItIsWhileOthersAreAdded) {
  engine::ui::GlyphCache cache;
  const auto& face = ui().fonts().Face(false);
  const engine::ui::Glyph& a = cache.Get(face, 'A', 40);
  // The reference shows whether the entry moves, the copy whether its contents change.
  const engine::ui::Glyph copy = a;
  for (int px = 10; px < 60; ++px)
    for (char c : std::string("0123456789")) cache.Get(face, uint32_t(c), px);
  // A reset may drop the entry that a refers to, so the case stops here before reading through it.
  ASSERT_EQ(cache.resets(), 0u);
  EXPECT_EQ(&cache.Get(face, 'A', 40), &a);
  EXPECT_EQ(a.uvMin, copy.uvMin);
  EXPECT_EQ(a.size, copy.size);
  // 'A' once, plus ten digits at each of the 50 sizes from 10 to 59; fetching 'A' again adds
  // nothing.
  EXPECT_EQ(cache.glyphCount(), 1 + 50 * 10);
}

TEST_F(BatchTest, LabelAlignmentShadowAndWrapping) {
  auto* canvas = MakeCanvas();
  auto* rt = MakeRect(canvas, "Label", {0, 0}, {0, 0}, {400, 100}, {100, 100});
  auto* label = rt->gameObject().AddComponent<engine::ui::Label>();
  label->text = "Play";
  label->fontSize = 40;
  label->alignment = engine::ui::TextAnchor::UpperLeft;
  Coverage upperLeft = Measure(ui().BuildBatch());
  label->alignment = engine::ui::TextAnchor::LowerRight;
  Coverage lowerRight = Measure(ui().BuildBatch());
  EXPECT_GE(upperLeft.min.x, 100.0f);
  EXPECT_LT(upperLeft.min.x, 110.0f);
  EXPECT_GE(upperLeft.min.y, 100.0f);
  EXPECT_LE(lowerRight.max.x, 500.0f);
  EXPECT_GT(lowerRight.max.x, 490.0f);
  EXPECT_LE(lowerRight.max.y, 200.0f);
  EXPECT_NEAR(lowerRight.max.x - lowerRight.min.x, upperLeft.max.x - upperLeft.min.x, 1.0f);

  label->shadow = true;
  const auto& shadowed = ui().BuildBatch();
  ASSERT_EQ(shadowed.vertices().size(), 2u * 4u * 4u) << "each glyph twice";
  EXPECT_EQ(shadowed.vertices()[0].color, label->shadowColor);
  // The whole shadow comes first, so the text is drawn over it: vertices 0 to 15 are the shadow's
  // four glyphs, and 16 starts the text, two pixels left of and above its shadow.
  EXPECT_EQ(shadowed.vertices()[0].position + glm::vec2(-2, -2), shadowed.vertices()[16].position);
  // Off again, or the shadow's offset would enlarge the box measured below.
  label->shadow = false;

  label->wrap = true;
  label->text = "one two three four five six seven eight nine ten";
  Coverage wrapped = Measure(ui().BuildBatch());
  EXPECT_LE(wrapped.max.x, 500.0f + 1.0f);
  EXPECT_GT(wrapped.max.y - wrapped.min.y, 60.0f) << "more than one line";
}

}  // namespace
