/*
 * Pins down how a quality level turns into render settings. A requested level is resolved against
 * the driver's renderer string, and the resolved level is then written into a RenderOptions; names
 * convert to levels and back. No window or GL context is needed, since the renderer is passed in
 * as plain text.
 */
#include "platform/render/render_quality.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using engine::RenderQuality;

TEST(RenderQuality, AutoIsLowOnSoftwareRenderersAndHighElsewhere) {
  struct Case {
    const char* renderer;
    RenderQuality asked, expected;
  };
  // Only Auto looks at the renderer string. A level asked for by name wins in both directions, and
  // an empty string counts as hardware.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::Auto, RenderQuality::Low},
      {"softpipe", RenderQuality::Auto, RenderQuality::Low},
      {"Google SwiftShader", RenderQuality::Auto, RenderQuality::Low},
      {"Mesa Intel(R) UHD Graphics 620", RenderQuality::Auto, RenderQuality::High},
      {"", RenderQuality::Auto, RenderQuality::High},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::High, RenderQuality::High},  // asked for
      {"Mesa Intel(R) UHD Graphics 620", RenderQuality::Low, RenderQuality::Low},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::ResolveRenderQuality(c.asked, c.renderer), c.expected) << c.renderer;
}

TEST(RenderQuality, LevelsSetTheFragmentWorkAndKeepTheRest) {
  engine::RenderOptions options;
  options.shadowDistance = 30.0f;
  // Low and High go to the same object, so the High checks also show reduced fields raised again.
  engine::ApplyRenderQuality(RenderQuality::Low, options);
  EXPECT_EQ(options.msaaSamples, 0);
  EXPECT_EQ(options.shadowMapSize, 1024);
  EXPECT_EQ(options.maxPointLights, 2);
  EXPECT_EQ(options.shadowDistance, 30.0f);
  engine::ApplyRenderQuality(RenderQuality::High, options);
  EXPECT_EQ(options.msaaSamples, 4);
  EXPECT_EQ(options.shadowMapSize, 2048);
  EXPECT_EQ(options.maxPointLights, engine::FramePlan::kMaxPointLights);
}

TEST(RenderQuality, NamesParseBackAndOthersAreRefused) {
  for (RenderQuality q : {RenderQuality::Auto, RenderQuality::Low, RenderQuality::High})
    EXPECT_EQ(engine::ParseRenderQuality(engine::RenderQualityName(q)), q);
  EXPECT_THROW(engine::ParseRenderQuality("ultra"), std::invalid_argument);
  EXPECT_THROW(engine::ParseRenderQuality(""), std::invalid_argument);
}

}  // namespace
