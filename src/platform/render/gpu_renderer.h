#pragma once
// Internal to the render module: the GL backend that draws a FramePlan. No GL types here; the GL
// headers stay in gpu_renderer.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FramePlan;
struct RenderOptions;

class GpuRenderer {
 public:
  virtual ~GpuRenderer() = default;
  // Needs a current GL 3.3 core (or GLES 3.0) context; nullptr and an error message otherwise.
  static std::unique_ptr<GpuRenderer> Create(std::string& error);
  // Draws the plan into the default framebuffer; returns the number of draw calls issued.
  virtual int Draw(const FramePlan& plan, const RenderOptions& options) = 0;
  // Clears the default framebuffer (no camera).
  virtual void Clear(int width, int height) = 0;
};

// Reads the default framebuffer's colour (RGBA8, top row first). Needs a current GL context.
std::vector<uint8_t> ReadFramebufferPixels(int width, int height);

}  // namespace engine
