#pragma once
// RenderSystem: draws the 3D scene from the main camera in the render phase (OnRender, Order 0).
//
// Each frame it builds a FramePlan on the CPU (BuildFrame: the camera, the sun and the point lights
// that reach into the view, frustum culling, batching by mesh, texture and shading flags with
// per-instance colours, transparent objects sorted back to front), allocating nothing once its
// buffers have grown to the scene. Renderers marked static (MeshRenderer::isStatic) are merged
// into a few world-space meshes that each draw in one call per pass (static_batches.h), rebuilt only
// when the static set changes. Then, when a GPU backend is attached (AttachGpu, with a current GL 3.3
// context), draws it: shadow map of the directional light (the static casters' depths copied in
// from earlier frames while the light's view stays the same, RenderOptions::keepStaticShadows), sky
// gradient or solid clear, opaque pass, transparent pass, into a multisampled framebuffer that is
// resolved into the default framebuffer.
//
// After OnRender the GL state is left as later passes (the interface canvas, Order 100) expect:
// default framebuffer bound, viewport = the whole drawable (engine::Screen), depth test, blending and
// face culling off, depth writes on, vertex array 0, program 0, texture unit 0 active. The default
// framebuffer's depth is cleared; its colour holds the 3D image.
//
// With no GPU attached (headless runs, tests) nothing is drawn; components still register and the
// CPU side can be called directly.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/frame_plan.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class Light;
class Environment;
class GpuRenderer;
class ComponentRegistry;

enum class RenderQuality;  // render_quality.h

struct RenderOptions {
  int msaaSamples = 4;
  int shadowMapSize = 2048;
  int shadowSamples = 9;      // filtered shadow map samples per lit fragment: 9 (3x3) or 4 (2x2)
  bool depthPrepass = false;  // lay down the opaque depths first, then light each pixel once
  int maxPointLights = FramePlan::kMaxPointLights;  // nearest point lights lighting a fragment
  float shadowDistance = 60.0f;                     // metres in front of the camera that receive shadows
  bool shadows = true;
  // Keep the static shadow casters' depths (kBatchStatic) while the light's view of the shadow map
  // stays the same, and copy them in each frame instead of clearing and drawing the casters again.
  bool keepStaticShadows = true;
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  int Order() const override { return 0; }
  void OnRender() override;

  static RenderSystem& Get();     // of the current engine (added on first use)
  static RenderSystem* TryGet();  // of the current engine, or nullptr

  RenderOptions options;

  // CPU side: the plan for one camera at the given drawable size.
  const FramePlan& BuildFrame(const Camera& camera, int width, int height);
  const FramePlan& plan() const { return _plan; }

  // GPU side. AttachGpu needs a current GL context; returns false and sets error when the context
  // lacks what the renderer needs.
  bool AttachGpu(std::string& error);
  void DetachGpu();
  bool hasGpu() const { return _gpu != nullptr; }

  // The quality asked for (auto: low on a software renderer). It sets the options at once when a
  // GPU is attached; asked before that, it is kept for the backend, which applies it once it has
  // attached one (asking again with askedQuality()).
  void SetQuality(RenderQuality asked);
  RenderQuality askedQuality() const { return _askedQuality; }
  // The level in use: the asked one resolved for the attached GPU (auto until one is attached).
  RenderQuality quality() const;
  // Draw calls of the frame drawn last, of every pass: the 3D ones (shadow map, depth pre-pass, lit,
  // sky, transparent) and those later passes of the frame (the interface) add with AddDrawCalls.
  int frameDrawCalls() const { return _frameDrawCalls; }
  void AddDrawCalls(int calls) { _frameDrawCalls += calls; }

  // Registered by the components themselves while enabled.
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<Light*> lights;
  std::vector<Environment*> environments;

 private:
  // The steps of BuildFrame.
  void PlanCamera(const Camera& camera, int width, int height);
  void PlanLights(const Camera& camera);
  void CollectRenderers();
  void CollectStaticBatches();
  void CollectParticles();
  void OrderTransparent();

  struct Builder;
  std::unique_ptr<Builder> _builder;
  std::unique_ptr<GpuRenderer> _gpu;
  FramePlan _plan;
  int _frameDrawCalls = 0;
  RenderQuality _askedQuality{};
  std::string _gpuName;  // GL_RENDERER of the attached GPU
};

// Registers MeshFilter, MeshRenderer, Light, Environment, ParticleSystem, Oscillator and Rotator for
// scene files.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
