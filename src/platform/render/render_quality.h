#pragma once
// Render quality: how much fragment work a frame asks of the GPU. A software rasteriser spends
// most of a frame on fragments (multisampling, shadow map samples, point lights per lit
// fragment), so it gets the low level unless the user asks otherwise.
//   low:  no multisampling, a 1024x1024 shadow map sampled 4 times a fragment, the 2 nearest point
//         lights, and a depth pre-pass so that each pixel is lit once
//   high: 4x multisampling, a 2048x2048 shadow map sampled 9 times, the 8 nearest point lights
#include <string>
#include <string_view>

#include "platform/render/render_system.h"

namespace engine {

enum class RenderQuality { Auto, Low, High };

// "auto", "low" or "high"; throws std::invalid_argument naming the value otherwise.
RenderQuality ParseRenderQuality(std::string_view text);
std::string_view RenderQualityName(RenderQuality quality);
// Whether a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, SwiftShader).
bool IsSoftwareRenderer(std::string_view glRenderer);
// Auto resolved for the renderer at hand: low on software, high otherwise.
RenderQuality ResolveRenderQuality(RenderQuality asked, std::string_view glRenderer);
// Sets the options of a (resolved) quality level; the other options are kept.
void ApplyRenderQuality(RenderQuality quality, RenderOptions& options);

}  // namespace engine
