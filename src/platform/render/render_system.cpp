#include "platform/render/render_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/gl_api.h"
#include "platform/render/gpu_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_quality.h"
#include "platform/render/static_batches.h"
#include "platform/render/texture.h"

namespace engine {

int FramePlan::DrawCalls() const {
  int calls = int(opaque.size() + transparent.size());
  if (shadows) calls += int(shadowCasters.size());
  if (depthPrepass)
    calls += int(std::count_if(opaque.begin(), opaque.end(),
                               [](const DrawBatch& b) { return (b.key.flags & kBatchOccluder) != 0; }));
  if (hasCamera && clearFlags == CameraClearFlags::Sky) calls += 1;
  return calls;
}

namespace {

struct KeyHash {
  size_t operator()(const BatchKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<const void*>()(k.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ k.flags;
  }
};

// Instances grouped by key; the groups keep their storage from frame to frame.
struct Bins {
  std::unordered_map<BatchKey, uint32_t, KeyHash> index;
  std::vector<BatchKey> keys;
  std::vector<std::vector<InstanceData>> lists;
  BatchKey lastKey;
  uint32_t lastIndex = UINT32_MAX;

  void Clear() {
    for (auto& l : lists) l.clear();
    lastIndex = UINT32_MAX;
  }
  std::vector<InstanceData>& For(const BatchKey& key) {
    if (lastIndex != UINT32_MAX && key == lastKey) return lists[lastIndex];
    auto [it, inserted] = index.try_emplace(key, uint32_t(keys.size()));
    if (inserted) {
      keys.push_back(key);
      lists.emplace_back();
    }
    lastKey = key;
    lastIndex = it->second;
    return lists[it->second];
  }
  void Flush(std::vector<DrawBatch>& out, std::vector<InstanceData>& all) {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (lists[i].empty()) continue;
      out.push_back({keys[i], uint32_t(all.size()), uint32_t(lists[i].size())});
      all.insert(all.end(), lists[i].begin(), lists[i].end());
    }
    // Forget keys of meshes that went away (their pointers may be reused).
    if (keys.size() > 256) {
      std::vector<BatchKey> kept;
      std::vector<std::vector<InstanceData>> keptLists;
      index.clear();
      for (size_t i = 0; i < keys.size(); ++i)
        if (!lists[i].empty()) {
          index[keys[i]] = uint32_t(kept.size());
          kept.push_back(keys[i]);
          keptLists.push_back(std::move(lists[i]));
        }
      keys = std::move(kept);
      lists = std::move(keptLists);
      lastIndex = UINT32_MAX;
    }
  }
};

struct Planes {
  std::array<glm::vec4, 6> p;
  explicit Planes(const glm::mat4& m) {
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& plane : p) plane /= glm::length(glm::vec3(plane));
  }
  bool Sphere(glm::vec3 c, float r) const {
    for (const auto& plane : p)
      if (glm::dot(glm::vec3(plane), c) + plane.w < -r) return false;
    return true;
  }
};

// Opaque meshes at least this large (bounding radius in metres) go into the depth pre-pass: the
// pitch, stands and crowd, which cover most of the screen several times over. Smaller ones (the
// players' limbs, the ball) would add a draw each and hide little.
constexpr float kOccluderRadius = 1.5f;

float MaxScale(const glm::mat4& m) {
  return std::sqrt(
      std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

struct RenderSystem::Builder {
  Bins opaque, shadow;
  StaticBatches statics;
  struct Item {
    float depth;
    BatchKey key;
    uint32_t first, count;
    glm::vec4 rect;  // where it may cover the screen: min x, min y, max x, max y in clip units
  };
  std::vector<Item> transparent;
  std::vector<InstanceData> transparentInstances;
  // A draw of transparent items: its items are chained through next[], in drawing order.
  struct Run {
    BatchKey key;
    glm::vec4 rect;
    uint32_t first, last, count;
  };
  std::vector<Run> runs;
  std::vector<uint32_t> next;  // per item: the next item of its run
  std::optional<Planes> view, shadowView;
  glm::vec3 cameraForward{0, 0, 1};
  glm::quat cameraRotation{1, 0, 0, 0};
};

namespace {

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
  return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

glm::vec4 Union(const glm::vec4& a, const glm::vec4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// The screen rectangle a sphere may cover; all of the screen when it reaches the camera's plane.
glm::vec4 ScreenRect(const glm::mat4& viewProjection, const glm::mat4& projection, glm::vec3 centre,
                     float radius) {
  glm::vec4 clip = viewProjection * glm::vec4(centre, 1.0f);
  if (clip.w <= radius) return {-1e9f, -1e9f, 1e9f, 1e9f};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Slightly more than the projected radius, which is exact only at the centre of the view.
  glm::vec2 r(radius * projection[0][0] / (clip.w - radius), radius * projection[1][1] / (clip.w - radius));
  return {ndc.x - r.x, ndc.y - r.y, ndc.x + r.x, ndc.y + r.y};
}

}  // namespace

RenderSystem::RenderSystem() : _builder(std::make_unique<Builder>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() {
  return Engine::Get().GetOrAddSystem<RenderSystem>();
}

RenderSystem* RenderSystem::TryGet() {
  return Engine::HasCurrent() ? Engine::Get().GetSystem<RenderSystem>() : nullptr;
}

const FramePlan& RenderSystem::BuildFrame(const Camera& camera, int width, int height) {
  PlanCamera(camera, width, height);
  PlanLights(camera);
  _builder->opaque.Clear();
  _builder->shadow.Clear();
  _builder->transparent.clear();
  _builder->transparentInstances.clear();
  // Every renderer gives at most one instance to the view and one to the shadow pass, and every
  // particle system at most as many as its storage holds: the lists keep room for that many, so
  // they grow when renderers or particle storage do (a scene loads, a system first emits), not when
  // the camera comes to see more of them.
  size_t particles = 0;
  for (const ParticleSystem* ps : particleSystems) particles += ps->particles().capacity();
  _plan.instances.reserve(2 * renderers.size() + particles);
  _builder->transparentInstances.reserve(renderers.size() + particles);
  _builder->transparent.reserve(renderers.size() + particleSystems.size());
  CollectRenderers();
  CollectParticles();
  _builder->opaque.Flush(_plan.opaque, _plan.instances);
  if (_plan.shadows) _builder->shadow.Flush(_plan.shadowCasters, _plan.instances);
  OrderTransparent();
  return _plan;
}

void RenderSystem::PlanCamera(const Camera& camera, int width, int height) {
  FramePlan& plan = _plan;
  Builder& b = *_builder;
  plan.hasCamera = true;
  plan.depthPrepass = options.depthPrepass;
  plan.width = width;
  plan.height = height;
  plan.instances.clear();
  plan.opaque.clear();
  plan.transparent.clear();
  plan.shadowCasters.clear();
  plan.visibleRenderers = plan.culledRenderers = plan.particles = 0;

  const Transform& ct = camera.transform();
  b.cameraRotation = ct.rotation();
  b.cameraForward = b.cameraRotation * glm::vec3(0, 0, 1);
  const float aspect = float(width) / float(std::max(height, 1));
  plan.cameraPosition = ct.position();
  plan.view = ViewMatrix({plan.cameraPosition, b.cameraRotation});
  plan.projection =
      glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane, camera.farClipPlane);
  plan.viewProjection = plan.projection * plan.view;
  plan.clearFlags = camera.clearFlags;
  plan.backgroundColor = camera.backgroundColor;
  plan.environment = environments.empty() ? EnvironmentSettings{} : environments.front()->settings;
  b.view.emplace(plan.viewProjection);
}

void RenderSystem::PlanLights(const Camera& camera) {
  FramePlan& plan = _plan;
  Builder& b = *_builder;
  Light* sun = nullptr;
  plan.pointLightCount = 0;
  const int maxLights = std::clamp(options.maxPointLights, 0, FramePlan::kMaxPointLights);
  for (Light* light : lights) {
    if (light->type == LightType::Directional) {
      if (!sun) sun = light;
      continue;
    }
    if (light->intensity <= 0.0f || light->range <= 0.0f) continue;
    const glm::vec3 position = light->transform().position();
    if (!b.view->Sphere(position, light->range)) continue;
    // Keep the nearest ones, in order of distance.
    const float distance = glm::distance(position, plan.cameraPosition);
    auto farther = [&](const PointLightData& p) {
      return glm::distance(p.position, plan.cameraPosition) > distance;
    };
    int at = plan.pointLightCount;
    while (at > 0 && farther(plan.pointLights[size_t(at - 1)])) --at;
    if (at >= maxLights) continue;
    const int last = std::min(plan.pointLightCount, maxLights - 1);
    for (int i = last; i > at; --i) plan.pointLights[size_t(i)] = plan.pointLights[size_t(i - 1)];
    plan.pointLights[size_t(at)] = {position, light->range, light->color * light->intensity};
    plan.pointLightCount = std::min(plan.pointLightCount + 1, maxLights);
  }

  plan.hasLight = sun != nullptr;
  plan.shadows = sun && sun->shadows && options.shadows;
  b.shadowView.reset();
  if (!sun) {
    plan.lightColor = glm::vec3(0.0f);
    return;
  }
  plan.lightDirection = glm::normalize(sun->transform().forward());
  plan.lightColor = sun->color * sun->intensity;
  plan.shadowStrength = sun->shadowStrength;
  if (!plan.shadows) return;

  // The box the shadow map covers: a sphere around the part of the view frustum that receives
  // shadows, snapped to shadow-map texels so shadows do not shimmer.
  const float aspect = float(plan.width) / float(std::max(plan.height, 1));
  float nearD = camera.nearClipPlane, farD = std::min(options.shadowDistance, camera.farClipPlane);
  float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  float mid = (nearD + farD) * 0.5f;
  glm::vec3 centre = plan.cameraPosition + b.cameraForward * mid;
  float farHalfH = farD * tanHalf, farHalfW = farHalfH * aspect;
  float radius = std::sqrt((farD - mid) * (farD - mid) + farHalfH * farHalfH + farHalfW * farHalfW);
  glm::vec3 L = plan.lightDirection;
  glm::vec3 up = std::abs(L.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 lightView = glm::lookAt(centre - L * radius * 2.0f, centre, up);
  float texel = 2.0f * radius / float(std::max(options.shadowMapSize, 1));
  glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
  glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * lightView;
  glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
  plan.lightViewProjection = lightProj * lightView;
  plan.shadowNormalOffset = texel * 1.5f;
  b.shadowView.emplace(plan.lightViewProjection);
}

void RenderSystem::CollectRenderers() {
  FramePlan& plan = _plan;
  Builder& b = *_builder;
  b.statics.Refresh(renderers);
  for (MeshRenderer* r : renderers) {
    if (r->isStatic && b.statics.Merged(*r)) continue;
    Mesh* mesh = r->activeMesh();
    if (!mesh || mesh->triangles().empty()) continue;
    glm::mat4 model = r->localToWorld();
    glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->bounds().center, 1.0f));
    float radius = mesh->boundingRadius() * MaxScale(model);
    const Material& m = r->drawnMaterial();
    const uint8_t shading = ShadingFlags(*r, m, *mesh);
    const bool transparent = (shading & kBatchTransparent) != 0;
    BatchKey key{mesh, m.mainTexture.get(),
                 uint8_t(shading | (!transparent && radius >= kOccluderRadius ? kBatchOccluder : 0))};
    InstanceData instance{model, m.drawnColor(), m.emission()};
    if (b.shadowView && r->castShadows && !transparent && b.shadowView->Sphere(centre, radius))
      b.shadow.For(BatchKey{mesh, nullptr, 0}).push_back(instance);
    if (!b.view->Sphere(centre, radius)) {
      ++plan.culledRenderers;
      continue;
    }
    ++plan.visibleRenderers;
    if (transparent) {
      b.transparent.push_back({glm::dot(centre - plan.cameraPosition, b.cameraForward), key,
                               uint32_t(b.transparentInstances.size()), 1,
                               ScreenRect(plan.viewProjection, plan.projection, centre, radius)});
      b.transparentInstances.push_back(instance);
    } else {
      b.opaque.For(key).push_back(instance);
    }
  }
  CollectStaticBatches();
}

// The merged static renderers: one identity instance per batch, its colours in its vertices.
void RenderSystem::CollectStaticBatches() {
  FramePlan& plan = _plan;
  Builder& b = *_builder;
  const glm::mat4 identity(1.0f);
  for (const StaticBatches::Batch& batch : b.statics.lit()) {
    const Mesh& mesh = *batch.mesh;
    if (mesh.triangles().empty()) continue;
    if (!b.view->Sphere(mesh.bounds().center, mesh.boundingRadius())) {
      plan.culledRenderers += batch.renderers;
      continue;
    }
    plan.visibleRenderers += batch.renderers;
    BatchKey key{&mesh, batch.texture,
                 uint8_t(batch.flags | (mesh.boundingRadius() >= kOccluderRadius ? kBatchOccluder : 0))};
    b.opaque.For(key).push_back({identity, glm::vec4(1.0f), batch.emission});
  }
  const Mesh* casters = b.statics.shadowCasters().get();
  if (b.shadowView && casters && b.shadowView->Sphere(casters->bounds().center, casters->boundingRadius()))
    b.shadow.For(BatchKey{casters, nullptr, kBatchStatic})
        .push_back({identity, glm::vec4(1.0f), glm::vec4(0.0f)});
}

// Particles: one group per system; opaque when nothing in it can be see-through.
void RenderSystem::CollectParticles() {
  FramePlan& plan = _plan;
  Builder& b = *_builder;
  const Mesh* quad = Primitives::Shared(PrimitiveType::Quad).get();
  const glm::mat4 billboard = glm::mat4_cast(b.cameraRotation);
  // An opaque group holds at most every renderer's instance and those of the systems before: room
  // for that many is kept, so that it does not grow as particles come and go.
  size_t groupBound = renderers.size();
  for (ParticleSystem* ps : particleSystems) {
    groupBound += ps->particles().capacity();
    if (ps->particles().empty()) continue;
    const Material& m = ps->material ? *ps->material : *Material::Default();
    bool seeThrough =
        m.IsTransparent() || ps->colorOverLifetimeStart.a < 0.999f || ps->colorOverLifetimeEnd.a < 0.999f ||
        ps->startColor.a < 0.999f ||
        std::any_of(ps->palette.begin(), ps->palette.end(), [](glm::vec4 c) { return c.a < 0.999f; });
    BatchKey key{
        quad, m.mainTexture.get(),
        uint8_t(kBatchDoubleSided | (m.unlit ? kBatchUnlit : 0) | (seeThrough ? kBatchTransparent : 0))};
    const glm::mat4 parent = ps->worldSpace ? glm::mat4(1.0f) : ps->transform().localToWorldMatrix();
    std::vector<InstanceData>* out = seeThrough ? &b.transparentInstances : &b.opaque.For(key);
    if (!seeThrough) out->reserve(groupBound);
    uint32_t first = uint32_t(out->size());
    glm::vec3 lo(1e30f), hi(-1e30f);
    float largest = 0.0f;
    const glm::vec4 color = m.drawnColor(), emission = m.emission();
    for (const Particle& p : ps->particles()) {
      float s = ps->DrawSize(p);
      lo = glm::min(lo, p.position);
      hi = glm::max(hi, p.position);
      largest = std::max(largest, s);
      glm::mat4 model;
      if (ps->renderMode == ParticleRenderMode::Billboard) {
        float spin = glm::radians(p.spin * p.age) + p.spinAxis.x * 3.14159f;
        model = glm::translate(glm::mat4(1.0f), glm::vec3(parent * glm::vec4(p.position, 1.0f))) * billboard *
                glm::rotate(glm::mat4(1.0f), spin, glm::vec3(0, 0, 1)) *
                glm::scale(glm::mat4(1.0f), glm::vec3(s));
      } else {
        model = parent * glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) *
                glm::scale(glm::mat4(1.0f), glm::vec3(s));
      }
      out->push_back({model, color * ps->DrawColor(p), emission});
    }
    plan.particles += int(ps->particles().size());
    if (seeThrough) {
      glm::vec3 centre = glm::vec3(parent * glm::vec4((lo + hi) * 0.5f, 1.0f));
      float radius = glm::length(hi - lo) * 0.5f * MaxScale(parent) + largest;
      b.transparent.push_back({glm::dot(ps->transform().position() - plan.cameraPosition, b.cameraForward),
                               key, first, uint32_t(out->size() - first),
                               ScreenRect(plan.viewProjection, plan.projection, centre, radius)});
    }
  }
}

// Back to front. An item joins an earlier draw of its key when nothing drawn after that draw can
// cover the same part of the screen (then the order between them does not show); looking back a
// few draws keeps interleaved meshes from costing a draw call each.
void RenderSystem::OrderTransparent() {
  FramePlan& plan = _plan;
  Builder& b = *_builder;
  // Items were added in order of their first instance: that order breaks ties of depth.
  std::sort(b.transparent.begin(), b.transparent.end(), [](const Builder::Item& x, const Builder::Item& y) {
    return x.depth != y.depth ? x.depth > y.depth : x.first < y.first;
  });
  b.runs.clear();
  b.next.resize(b.transparent.size());
  constexpr int kLookBackRuns = 16, kLookBackItems = 96;
  for (uint32_t i = 0; i < b.transparent.size(); ++i) {
    const Builder::Item& item = b.transparent[i];
    Builder::Run* target = nullptr;
    int checked = 0;
    for (int k = int(b.runs.size()) - 1, seen = 0; k >= 0 && seen < kLookBackRuns; --k, ++seen) {
      Builder::Run& run = b.runs[size_t(k)];
      if (run.key == item.key) {
        target = &run;
        break;
      }
      // Every item of a run between must stay clear of this one.
      bool blocked = Overlap(run.rect, item.rect);
      if (blocked && int(run.count) + checked <= kLookBackItems) {
        blocked = false;
        for (uint32_t j = run.first, n = 0; n < run.count; j = b.next[j], ++n)
          if (Overlap(b.transparent[j].rect, item.rect)) {
            blocked = true;
            break;
          }
      }
      checked += int(run.count);
      if (blocked || checked > kLookBackItems) break;
    }
    if (!target) {
      b.runs.push_back({item.key, item.rect, i, i, 0});
      target = &b.runs.back();
    } else {
      b.next[target->last] = i;
      target->last = i;
    }
    target->rect = Union(target->rect, item.rect);
    ++target->count;
  }
  for (const Builder::Run& run : b.runs) {
    DrawBatch batch{run.key, uint32_t(plan.instances.size()), 0};
    for (uint32_t i = run.first, n = 0; n < run.count; i = b.next[i], ++n) {
      const Builder::Item& item = b.transparent[i];
      plan.instances.insert(plan.instances.end(), b.transparentInstances.begin() + item.first,
                            b.transparentInstances.begin() + item.first + item.count);
      batch.count += item.count;
    }
    plan.transparent.push_back(batch);
  }
}

bool RenderSystem::AttachGpu(std::string& error) {
  _gpu = GpuRenderer::Create(error);
  if (!_gpu) return false;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  _gpuName = name ? name : "";
  return true;
}

void RenderSystem::SetQuality(RenderQuality asked) {
  _askedQuality = asked;
  if (_gpu) ApplyRenderQuality(quality(), options);
}

RenderQuality RenderSystem::quality() const {
  return _gpu ? ResolveRenderQuality(_askedQuality, _gpuName) : _askedQuality;
}

void RenderSystem::DetachGpu() {
  _gpu.reset();
}

void RenderSystem::OnRender() {
  _frameDrawCalls = 0;
  if (!_gpu) return;  // headless: nothing is drawn
  int w = Screen::width(), h = Screen::height();
  Camera* camera = Camera::main();
  if (!camera) {
    _plan = FramePlan{};
    _gpu->Clear(w, h);
    return;
  }
  BuildFrame(*camera, w, h);
  _frameDrawCalls = _gpu->Draw(_plan, options);
}

}  // namespace engine
