#pragma once
// FramePlan: everything one frame draws, worked out on the CPU: the culled renderers grouped into
// instanced batches (one draw call each), the camera and the lighting. The GPU backend only uploads
// and draws it, so culling and batching can run (and be measured) without GL.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/camera/camera.h"
#include "platform/render/light.h"

namespace engine {

class Mesh;
class Texture2D;

struct InstanceData {
  glm::mat4 model;
  glm::vec4 color;     // material colour x tint x particle colour
  glm::vec4 emission;  // added after lighting (rgb)
};

struct PointLightData {
  glm::vec3 position{0.0f};
  float range = 0.0f;
  glm::vec3 color{0.0f};  // colour x intensity
};

enum BatchFlags : uint8_t {
  kBatchUnlit = 1,
  kBatchDoubleSided = 2,
  kBatchTransparent = 4,
  kBatchNoShadows = 8,  // receives no shadows
  kBatchOccluder = 16,  // large enough to hide much of the view: drawn in the depth pre-pass
  kBatchStatic = 32,    // the merged static renderers (their shadow depths may be kept from frame to frame)
};

struct BatchKey {
  const Mesh* mesh = nullptr;
  const Texture2D* texture = nullptr;
  uint8_t flags = 0;
  bool operator==(const BatchKey&) const = default;
};

struct DrawBatch {
  BatchKey key;
  uint32_t first = 0;  // into FramePlan::instances
  uint32_t count = 0;
};

struct FramePlan {
  static constexpr int kMaxPointLights = 8;

  bool hasCamera = false;
  int width = 0, height = 0;
  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  CameraClearFlags clearFlags = CameraClearFlags::Sky;
  glm::vec4 backgroundColor{0, 0, 0, 1};
  EnvironmentSettings environment;

  bool hasLight = false;
  glm::vec3 lightDirection{0, -1, 0};  // the way the light travels
  glm::vec3 lightColor{0.0f};
  bool shadows = false;
  float shadowStrength = 0.0f;
  glm::mat4 lightViewProjection{1.0f};
  float shadowNormalOffset = 0.0f;  // world units receivers are pushed along their normal (acne)

  // The point lights of the frame: those reaching into the view, nearest the camera first.
  std::array<PointLightData, kMaxPointLights> pointLights{};
  int pointLightCount = 0;

  std::vector<InstanceData> instances;
  std::vector<DrawBatch> shadowCasters;  // depth only, into the shadow map
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;  // back to front

  bool depthPrepass = false;  // the occluding opaque batches are drawn twice: depth first, then lit

  int visibleRenderers = 0;
  int culledRenderers = 0;
  int particles = 0;

  // Draw calls the GPU backend issues for this plan: shadow casters, depth pre-pass, opaque, sky and
  // transparent (one fewer in a frame that reuses the static casters' kept shadow depths).
  int DrawCalls() const;
};

}  // namespace engine
