/*
 * Turns a requested quality level into concrete render options. The text is parsed to a level,
 * Auto is resolved from the GL renderer's name, and the resolved level is then written into
 * RenderOptions.
 */
#include "platform/render/render_quality.h"

#include <stdexcept>

namespace engine {

RenderQuality ParseRenderQuality(std::string_view text) {
  if (text == "auto") return RenderQuality::Auto;
  if (text == "low") return RenderQuality::Low;
  if (text == "high") return RenderQuality::High;
  throw std::invalid_argument("unknown render quality '" + std::string(text) + "' (auto, low or high)");
}

std::string_view RenderQualityName(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return "low";
    case RenderQuality::High:
      return "high";
    case RenderQuality::Auto:
      break;
  }
  return "auto";
}

bool IsSoftwareRenderer(std::string_view glRenderer) {
  // A case-sensitive search anywhere in the string, so extra text around the name does no harm. An
  // empty string matches nothing and resolves Auto to High.
  for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

RenderQuality ResolveRenderQuality(RenderQuality asked, std::string_view glRenderer) {
  if (asked != RenderQuality::Auto) return asked;
  return IsSoftwareRenderer(glRenderer) ? RenderQuality::Low : RenderQuality::High;
}

void ApplyRenderQuality(RenderQuality quality, RenderOptions& options) {
  // Anything but Low takes the high values, Auto included, so resolve the level first.
  const bool low = quality == RenderQuality::Low;
  options.msaaSamples = low ? 0 : 4;
  options.shadowMapSize = low ? 1024 : 2048;
  options.maxPointLights = low ? 2 : FramePlan::kMaxPointLights;
  options.shadowSamples = low ? 4 : 9;
  options.depthPrepass = low;
}

}  // namespace engine
