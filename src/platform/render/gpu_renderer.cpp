/*
 * Draws a FramePlan with OpenGL and can read the window's pixels back. Draw sets the order:
 * instance upload, shadow map, optional depth pre-pass, opaque batches, sky, transparent batches,
 * then the multisample resolve and a reset of the GL state. MeshFor and TextureFor make the GL
 * copies on first use and refresh them when the source's version changes, while ReleaseDead drops
 * the copies of released resources. The passes share GL state, so each one relies on what the
 * previous one left bound or restored. A current GL context is needed throughout, including in the
 * destructor.
 */
#include "platform/render/gpu_renderer.h"

#include "platform/render/gl_api.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/frame_plan.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_stream_buffer.h"
#include "platform/render/gpu_resource.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

// Shader bodies: gl_program.h puts the GLSL header for GL 3.3 core or GLES 3.0 in front.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 10) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
invariant gl_Position;  // the depth pre-pass computes the same depths (DepthPrepass below)
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor * iColor;
  vEmission = iEmission.rgb;
  vShadow = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// The point light arrays hold 8 entries and must match FramePlan::kMaxPointLights, which
// SetLitUniforms uploads in full. A light of range 10 at distance 5 has f = 0.5 and so gives a
// quarter of its colour. In Lit, 3 taps per side start at -1 and sample offsets -1, 0 and 1, while
// 2 taps sample -0.5 and 0.5. Points outside the shadow map count as lit. Normals are flipped on
// back faces so that double-sided meshes are lit from both sides.
constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uHasTexture;
uniform int uUnlit;
uniform int uShadows;
uniform float uShadowStrength;
uniform int uShadowTaps;  // per side: 3 (9 filtered samples) or 2 (4)
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec3 uPointPositions[8];
uniform vec3 uPointColors[8];
uniform float uPointRanges[8];
out vec4 fragColor;
// Point lights: Lambert, fading with the square of the remaining fraction of the range.
vec3 PointLight(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPositions[i] - vWorld;
    float dist = length(d);
    float f = clamp(1.0 - dist / uPointRanges[i], 0.0, 1.0);
    sum += uPointColors[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * f * f;
  }
  return sum;
}
// Percentage-closer filtering: a square of taps one texel apart, each a bilinear 2x2 comparison;
// 2x2 taps at half-texel offsets cover the same 3x3 texels as 3x3 taps, less smoothly.
float Lit() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float first = -0.5 * float(uShadowTaps - 1);
  float sum = 0.0;
  for (int y = 0; y < uShadowTaps; ++y)
    for (int x = 0; x < uShadowTaps; ++x)
      sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) + first) * texel, p.z - 0.0005));
  return sum / float(uShadowTaps * uShadowTaps);
}
void main() {
  vec4 base = vColor;
  if (uHasTexture != 0) base *= texture(uTexture, vUv);
  if (uUnlit != 0) {
    fragColor = vec4(base.rgb + vEmission, base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  float shadow = uShadows != 0 && diffuse > 0.0 ? mix(1.0, Lit(), uShadowStrength) : 1.0;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 light = ambient + uLightColor * diffuse * shadow + PointLight(n);
  fragColor = vec4(base.rgb * light + vEmission, base.a);
}
)";

// Depth only: the lit vertex shader's position under a view-projection, nothing else. It draws the
// shadow map (the light's view) and the depth pre-pass (the camera's, where it must give the lit
// pass's depths exactly: invariant, the same arithmetic).
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// The colour goes nowhere: the shadow framebuffer has no colour attachment and the pre-pass masks
// colour writes.
constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer: the vertex ids give (-1, -1), (3, -1) and (-1, 3), one triangle that
// covers the whole screen.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn where the depth test finds nothing nearer
}
)";

// Takes the pixel back to a world point on the far plane and colours by the height of the
// direction towards it. A level view gives the horizon colour, straight up the top colour and
// straight down the ground colour.
constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(far.xyz / far.w - uCameraPosition);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
  fragColor = vec4(c, 1.0);
}
)";

// version is the Mesh version last uploaded; when it differs from the mesh's own, MeshFor uploads
// again into the same GL objects.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint32_t version = 0;
};

struct GpuTexture {
  GLuint texture = 0;
  uint32_t version = 0;
};

// An fbo of 0 means that the target does not exist, which makes EnsureTarget build it.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
};

class GlRenderer final : public GpuRenderer {
 public:
  // Paired with EndTakingReleases in the destructor, which also runs when Init fails.
  GlRenderer() { render_detail::BeginTakingReleases(); }

  // Stops at the first failure with error set. Create then destroys the renderer, and the
  // destructor deletes whatever had been made by then; GL ignores deletes of name 0.
  bool Init(std::string& error) {
    if (gl::Version() < (gl::IsDesktop() ? 33 : 30)) {
      error = "the GL context is version " + std::to_string(gl::Version()) +
              "; the renderer needs GL 3.3 or GLES 3.0";
      return false;
    }
    _lit = CompileProgram("lit", kLitVertex, kLitFragment, error);
    if (!_lit) return false;
    _sky = CompileProgram("sky", kSkyVertex, kSkyFragment, error);
    if (!_sky) return false;
    _depth = CompileProgram("depth", kDepthVertex, kDepthFragment, error);
    if (!_depth) return false;
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, as with the sky.
    glGenVertexArrays(1, &_emptyVao);
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);

    // Uniform locations are looked up once: a lookup parses the name every time.
    auto lit = [&](const char* n) { return glGetUniformLocation(_lit, n); };
    // Filled by position, so the order here must match the order of the members in LitLocations. A
    // swap would compile and send values to the wrong uniforms. The same goes for _locSky.
    _locLit = {
        lit("uViewProjection"), lit("uLightViewProjection"), lit("uNormalOffset"),   lit("uShadows"),
        lit("uShadowStrength"), lit("uShadowTaps"),          lit("uLightDirection"), lit("uLightColor"),
        lit("uAmbientSky"),     lit("uAmbientGround"),       lit("uPointCount"),     lit("uPointPositions"),
        lit("uPointColors"),    lit("uPointRanges"),         lit("uHasTexture"),     lit("uUnlit")};
    auto sky = [&](const char* n) { return glGetUniformLocation(_sky, n); };
    _locSky = {sky("uInverseViewProjection"), sky("uCameraPosition"), sky("uTop"), sky("uHorizon"),
               sky("uGround")};
    _locDepthViewProjection = glGetUniformLocation(_depth, "uViewProjection");
    glUseProgram(_lit);
    // Sampler units are fixed once: mesh textures on unit 0 and the shadow map on unit 1, as Draw
    // binds them. glUniform writes to the program in use, hence the glUseProgram before it.
    glUniform1i(lit("uTexture"), 0);
    glUniform1i(lit("uShadowMap"), 1);
    glUseProgram(0);
    return true;
  }

  ~GlRenderer() override {
    for (auto& [id, m] : _meshes) DeleteMesh(m);
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.texture);
    DeleteTarget(_msaa);
    DeleteTarget(_resolve);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowMap) glDeleteTextures(1, &_shadowMap);
    DeleteKeptShadows();
    _instances.Release();
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteProgram(_lit);
    glDeleteProgram(_sky);
    glDeleteProgram(_depth);
    render_detail::EndTakingReleases();
  }

  void Clear(int width, int height) override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear respects the depth mask, so a mask left off would keep the old depths.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  int Draw(const FramePlan& plan, const RenderOptions& options) override {
    // Done before any drawing, so that copies of released resources are gone before this frame
    // looks up its own.
    ReleaseDead();
    int calls = 0;
    const int w = plan.width, h = plan.height;

    // Every instance of the frame in one upload; batches point into it.
    _instances.Write(GL_ARRAY_BUFFER, plan.instances.data(), plan.instances.size() * sizeof(InstanceData));

    // Runs before the main target is bound, because it binds its own framebuffer and viewport.
    if (plan.shadows) calls += ShadowPass(plan, options);

    int samples = std::min(options.msaaSamples, _maxSamples);
    GLuint target = 0;
    // Multisampling needs both targets. If either cannot be made, target stays 0 and the frame is
    // drawn straight into the window.
    if (samples > 1 && EnsureTarget(_msaa, w, h, samples) && EnsureTarget(_resolve, w, h, 0))
      target = _msaa.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    // With a sky the horizon colour is only a base, since DrawSky later covers the pixels that no
    // opaque mesh reached.
    glm::vec4 clear = plan.clearFlags == CameraClearFlags::Sky ? glm::vec4(plan.environment.skyHorizon, 1.0f)
                                                               : plan.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);  // see mesh.h: front faces wind clockwise on screen
    glDisable(GL_BLEND);
    if (options.depthPrepass) {
      calls += DepthPrepass(plan);
      // What the pre-pass drew is lit only where it is the nearest surface; the rest draws and
      // writes its depth as usual.
      glDepthFunc(GL_LEQUAL);
    }
    glUseProgram(_lit);
    SetLitUniforms(plan, options);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, plan.shadows ? _shadowMap : 0);
    // Unit 0 must be the active one from here on: DrawBatchLit and TextureFor bind to the active
    // unit and would otherwise replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch& b : plan.opaque) calls += DrawBatchLit(b);
    if (plan.clearFlags == CameraClearFlags::Sky) calls += DrawSky(plan);
    // Needed even after DrawSky's own reset, because without a sky the pre-pass's GL_LEQUAL would
    // still be set.
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    // Alpha is blended separately so that an opaque target stays opaque: a source alpha of 0.5
    // over 1 gives 0.5 + 1 × 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against the opaque depths but write none, so they do not
    // hide one another. Their look depends on the plan's back-to-front order.
    glDepthMask(GL_FALSE);
    for (const DrawBatch& b : plan.transparent) calls += DrawBatchLit(b);

    if (target) {
      // Resolve the samples, then copy to the window (a plain blit may convert formats).
      glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaa.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolve.fbo);
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolve.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // Leave the state the later passes expect (render_system.h).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // The transparent pass turned depth writes off, and the clear below would do nothing without
    // them.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    ReportErrors();
    return calls;
  }

 private:
  // GL errors of the frame go to the debug log (the first few only: a broken state repeats).
  void ReportErrors() {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
      // Continues instead of leaving the loop, so that the remaining error flags are still read
      // and cleared and do not show up in a later frame. The limit of five counts over the
      // renderer's lifetime, not per frame.
      if (_errorsReported >= 5) continue;
      ++_errorsReported;
      Debug::LogError("renderer: GL error 0x" + [e] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04x", unsigned(e));
        return std::string(hex);
      }() + " during the frame");
    }
  }

  // Depth only, colour writes off: the nearest depths of the large opaque meshes (kBatchOccluder),
  // so that the lit pass shades the pixels they cover once instead of once per surface drawn over
  // them (a software rasteriser spends most of the frame shading; the crowd, stands and pitch
  // overlap several times). Each draw costs the driver set-up work, so small meshes stay out.
  int DepthPrepass(const FramePlan& plan) {
    // Must be switched back on before returning, or the lit pass would draw no colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(_depth);
    glUniformMatrix4fv(_locDepthViewProjection, 1, GL_FALSE, glm::value_ptr(plan.viewProjection));
    int calls = 0;
    for (const DrawBatch& b : plan.opaque) {
      if (!(b.key.flags & kBatchOccluder)) continue;
      SetCulling(b);  // as the lit pass will: a face it culls must leave no depth
      calls += DrawDepth(b);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return calls;
  }

  // Shared by the pre-pass and the lit pass so that both keep the same faces. Which side is the
  // back follows from the winding that Draw sets with glFrontFace.
  static void SetCulling(const DrawBatch& b) {
    if (b.key.flags & kBatchDoubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
  }

  // The sky after the opaque meshes, at the far plane behind them: only the pixels nothing covers
  // run its shader (on a software rasteriser the full-screen pass was a large part of the frame).
  int DrawSky(const FramePlan& plan) {
    glDisable(GL_CULL_FACE);
    // The sky lies at depth 1, the same value the depth buffer was cleared to, so GL_LESS would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(_sky);
    glm::mat4 inverse = glm::inverse(plan.viewProjection);
    glUniformMatrix4fv(_locSky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_locSky.cameraPosition, 1, glm::value_ptr(plan.cameraPosition));
    glUniform3fv(_locSky.top, 1, glm::value_ptr(plan.environment.skyTop));
    glUniform3fv(_locSky.horizon, 1, glm::value_ptr(plan.environment.skyHorizon));
    glUniform3fv(_locSky.ground, 1, glm::value_ptr(plan.environment.skyGround));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Puts back what Draw relies on next: depth writes, the depth test and the lit program, whose
    // uniforms keep their values while another program is in use.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(_lit);
    return 1;
  }

  void SetLitUniforms(const FramePlan& plan, const RenderOptions& options) {
    const LitLocations& l = _locLit;
    glUniformMatrix4fv(l.viewProjection, 1, GL_FALSE, glm::value_ptr(plan.viewProjection));
    glUniformMatrix4fv(l.lightViewProjection, 1, GL_FALSE, glm::value_ptr(plan.lightViewProjection));
    glUniform1f(l.normalOffset, plan.shadowNormalOffset);
    // Kept for DrawBatchLit, which combines it with the flag of the batch it draws.
    _shadowsOn = plan.shadows;
    glUniform1i(l.shadows, _shadowsOn ? 1 : 0);
    glUniform1f(l.shadowStrength, plan.shadowStrength);
    // Converts a total number of samples into taps per side: up to 4 gives 2 × 2, and anything
    // above gives 3 × 3, so 16 also means 9 taps.
    glUniform1i(l.shadowTaps, options.shadowSamples <= 4 ? 2 : 3);
    glUniform3fv(l.lightDirection, 1, glm::value_ptr(plan.lightDirection));
    glUniform3fv(l.lightColor, 1, glm::value_ptr(plan.lightColor));
    glUniform3fv(l.ambientSky, 1, glm::value_ptr(plan.environment.ambientSky));
    glUniform3fv(l.ambientGround, 1, glm::value_ptr(plan.environment.ambientGround));
    std::array<glm::vec3, FramePlan::kMaxPointLights> positions{}, colors{};
    std::array<float, FramePlan::kMaxPointLights> ranges{};
    // pointLightCount must not exceed kMaxPointLights, since the arrays are indexed without a
    // check. Unused entries stay zero, and the shader's loop stops at the count.
    for (int i = 0; i < plan.pointLightCount; ++i) {
      positions[size_t(i)] = plan.pointLights[size_t(i)].position;
      colors[size_t(i)] = plan.pointLights[size_t(i)].color;
      ranges[size_t(i)] = plan.pointLights[size_t(i)].range;
    }
    glUniform1i(l.pointCount, plan.pointLightCount);
    glUniform3fv(l.pointPositions, FramePlan::kMaxPointLights, glm::value_ptr(positions[0]));
    glUniform3fv(l.pointColors, FramePlan::kMaxPointLights, glm::value_ptr(colors[0]));
    glUniform1fv(l.pointRanges, FramePlan::kMaxPointLights, ranges.data());
  }

  int ShadowPass(const FramePlan& plan, const RenderOptions& options) {
    if (!EnsureShadowMap(options.shadowMapSize)) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides of a mesh cast shadows, whatever the batch's culling flag says.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(_depth);
    glUniformMatrix4fv(_locDepthViewProjection, 1, GL_FALSE, glm::value_ptr(plan.lightViewProjection));
    const DrawBatch* still = nullptr;
    // Keeps the last static batch found. Any other batch with the flag is drawn in the second loop
    // like a moving one.
    for (const DrawBatch& b : plan.shadowCasters)
      if (b.key.flags & kBatchStatic) still = &b;
    const bool keep = options.keepStaticShadows && still;
    int calls = 0;
    // With a still light view and unchanged casters, the first frame draws, the second draws and
    // keeps, and from the third on the depths are copied. The copy replaces the whole map, so that
    // path needs no clear.
    if (keep && KeptShadowsFit(*still->key.mesh, plan.lightViewProjection)) {
      CopyDepth(_keptShadows.fbo, _shadowFbo);  // the static casters' depths, as drawn before
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
      if (still) calls += DrawDepth(*still);
      // The light's view did not move since the last frame: it is likely to stay (a still camera),
      // so the depths are kept for the frames to come. A moving view keeps nothing (the copy costs).
      if (keep && plan.lightViewProjection == _lastLightViewProjection)
        KeepShadows(*still->key.mesh, plan.lightViewProjection);
    }
    // The moving casters come last, after KeepShadows, so that the kept copy holds static depths
    // only.
    for (const DrawBatch& b : plan.shadowCasters)
      if (&b != still) calls += DrawDepth(b);
    _lastLightViewProjection = plan.lightViewProjection;
    glDisable(GL_POLYGON_OFFSET_FILL);
    return calls;
  }

  // A batch's depths, with the depth program in use: 1 call, or 0 when its mesh cannot be drawn.
  int DrawDepth(const DrawBatch& b) {
    GpuMesh* m = MeshFor(*b.key.mesh);
    if (!m) return 0;
    DrawInstances(*m, b);
    return 1;
  }

  // The kept static shadow depths: which casters (mesh and version) under which light view.
  bool KeptShadowsFit(const Mesh& casters, const glm::mat4& lightViewProjection) const {
    // The matrices are compared exactly: the smallest change of the light's view makes the kept
    // depths unusable. A new mesh, a new version or a resized shadow map does the same.
    const KeptShadows& k = _keptShadows;
    return k.valid && k.size == _shadowSize && k.mesh == casters.gpuId() && k.version == casters.version() &&
           k.lightViewProjection == lightViewProjection;
  }

  void KeepShadows(const Mesh& casters, const glm::mat4& lightViewProjection) {
    KeptShadows& k = _keptShadows;
    // Cleared first so that an early return below cannot leave old depths marked as usable.
    k.valid = false;
    if (k.size != _shadowSize) {
      DeleteKeptShadows();
      glGenRenderbuffers(1, &k.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, k.depth);
      // The same depth format as the shadow map, because GL only copies depth between matching
      // formats.
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize);
      glBindRenderbuffer(GL_RENDERBUFFER, 0);
      glGenFramebuffers(1, &k.fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, k.fbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, k.depth);
      GLenum none = GL_NONE;
      // With no colour attachment, drawing and reading colour are switched off.
      glDrawBuffers(1, &none);
      glReadBuffer(GL_NONE);
      const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
      glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
      if (!ok) DeleteKeptShadows();  // nothing is kept: the casters are drawn every frame
      k.size = _shadowSize;          // not tried again at this size
    }
    // After a failed attempt size already matches and fbo is 0, so later calls end here.
    if (!k.fbo) return;
    CopyDepth(_shadowFbo, k.fbo);
    k.valid = true;
    k.mesh = casters.gpuId();
    k.version = casters.version();
    k.lightViewProjection = lightViewProjection;
  }

  // Copies the depth of one square framebuffer of the shadow map's size into another; leaves the
  // shadow map's framebuffer bound.
  void CopyDepth(GLuint from, GLuint to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Depth can only be copied with GL_NEAREST, and source and destination have the same size.
    glBlitFramebuffer(0, 0, _shadowSize, _shadowSize, 0, 0, _shadowSize, _shadowSize, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  }

  void DeleteKeptShadows() {
    KeptShadows& k = _keptShadows;
    if (k.fbo) glDeleteFramebuffers(1, &k.fbo);
    if (k.depth) glDeleteRenderbuffers(1, &k.depth);
    // Also resets size to -1 and valid to false, so KeepShadows has to set the size after calling
    // this.
    k = {};
  }

  int DrawBatchLit(const DrawBatch& b) {
    GpuMesh* m = MeshFor(*b.key.mesh);
    if (!m) return 0;
    SetCulling(b);
    glUniform1i(_locLit.unlit, (b.key.flags & kBatchUnlit) ? 1 : 0);
    // Written for every batch, because a uniform keeps its value and the previous batch may have
    // turned shadows off.
    glUniform1i(_locLit.shadows, _shadowsOn && !(b.key.flags & kBatchNoShadows) ? 1 : 0);
    if (b.key.texture) {
      // TextureFor returns a cached name without binding it, so the bind has to be made here.
      glBindTexture(GL_TEXTURE_2D, TextureFor(*b.key.texture));
      glUniform1i(_locLit.hasTexture, 1);
    } else {
      glUniform1i(_locLit.hasTexture, 0);
    }
    DrawInstances(*m, b);
    return 1;
  }

  // Every instance of the batch in one call.
  void DrawInstances(const GpuMesh& m, const DrawBatch& b) {
    // The attribute pointers are set again for each batch, since GL 3.3 and GLES 3.0 have no draw
    // call that starts at a given instance.
    BindInstances(m, b.first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
  }

  void BindInstances(const GpuMesh& m, uint32_t first) {
    glBindVertexArray(m.vao);
    // glVertexAttribPointer records the buffer bound at that moment, so this must come before the
    // pointers.
    glBindBuffer(GL_ARRAY_BUFFER, _instances.id());
    // An instance takes 96 bytes: a matrix of 64 and two vectors of 16. A batch starting at
    // instance 10 therefore begins at byte 960.
    const size_t base = size_t(first) * sizeof(InstanceData);
    // A matrix attribute takes four locations, one per column, at offsets 0, 16, 32 and 48 within
    // the instance.
    for (int i = 0; i < 4; ++i)
      glVertexAttribPointer(GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<const void*>(base + sizeof(glm::vec4) * size_t(i)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, emission)));
  }

  GpuMesh* MeshFor(const Mesh& mesh) {
    // Creates an empty entry on first sight. The pointer returned stays valid while other meshes
    // are added, as unordered_map does not move its elements.
    GpuMesh& m = _meshes[mesh.gpuId()];
    if (m.version == mesh.version()) return &m;
    if (!m.vao) {
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glGenBuffers(1, &m.ibo);
    }
    // Interleaved: position 3, normal 3, uv 2, colour 4, tangent 4 (attribute 9).
    const auto& v = mesh.vertices();
    std::vector<float> data;
    data.reserve(v.size() * 16);
    for (size_t i = 0; i < v.size(); ++i) {
      // A vertex stream that is missing or too short is filled in: normal up, UV zero, colour
      // white and tangent along x. White leaves the instance colour unchanged when the shader
      // multiplies the two.
      glm::vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0, 1, 0);
      glm::vec2 uv = i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0.0f);
      glm::vec4 c = i < mesh.colors().size() ? mesh.colors()[i] : glm::vec4(1.0f);
      glm::vec4 t = i < mesh.tangents().size() ? mesh.tangents()[i] : glm::vec4(1, 0, 0, 1);
      data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a, t.x,
                               t.y, t.z, t.w});
    }
    std::vector<uint32_t> indices;
    indices.reserve(mesh.triangles().size());
    for (uint32_t i : mesh.triangles())
      if (i < v.size()) indices.push_back(i);  // a bad index would read out of bounds on the GPU
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 16 * sizeof(float);
    const GLuint locations[5] = {0, 1, 2, 3, 9};
    const GLint sizes[5] = {3, 3, 2, 4, 4};
    // Adds up the sizes to give offsets 0, 12, 24, 32 and 48 within a stride of 64 bytes. The
    // sizes must follow the order in which the floats were written above.
    size_t offset = 0;
    for (int k = 0; k < 5; ++k) {
      glEnableVertexAttribArray(locations[k]);
      glVertexAttribPointer(locations[k], sizes[k], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
      offset += size_t(sizes[k]) * sizeof(float);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instances.id());
    for (GLuint a : {4u, 5u, 6u, 7u, 8u, 10u}) {
      glEnableVertexAttribArray(a);
      // A divisor of 1 advances the attribute once per instance instead of once per vertex. The
      // vertex array remembers this, so BindInstances only has to set the pointers.
      glVertexAttribDivisor(a, 1);
    }
    // The index buffer binding belongs to the vertex array, so it is made while m.vao is bound,
    // and DrawInstances need not repeat it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = GLsizei(indices.size());
    m.version = mesh.version();
    return &m;
  }

  GLuint TextureFor(const Texture2D& texture) {
    GpuTexture& t = _textures[texture.gpuId()];
    // Filter, wrap and mipmap settings are read only during an upload, so a change to them takes
    // effect when the texture's version changes.
    if (t.version == texture.version()) return t.texture;
    if (!t.texture) glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    bool point = texture.filterMode == FilterMode::Point;
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter on a texture without mipmaps would make it incomplete, and it would not
    // sample properly, so the filter follows the mipmaps setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.mipmaps ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                                    : (point ? GL_NEAREST : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.version = texture.version();
    return t.texture;
  }

  bool EnsureShadowMap(int size) {
    // A change of size rebuilds both the texture and its framebuffer.
    if (_shadowMap && _shadowSize == size) return true;
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowMap) glDeleteTextures(1, &_shadowMap);
    _shadowSize = size;
    glGenTextures(1, &_shadowMap);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of comparing the reference depth with the stored one, as
    // sampler2DShadow requires. With linear filtering the four nearest results are blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      Debug::LogError("renderer: the shadow map framebuffer is incomplete; shadows are off");
      glDeleteFramebuffers(1, &_shadowFbo);
      glDeleteTextures(1, &_shadowMap);
      // The names are cleared so that neither the destructor nor the next call uses deleted
      // objects.
      _shadowFbo = _shadowMap = 0;
      _shadowSize = -1;
    }
    return ok;
  }

  // A colour + depth framebuffer of the drawable's size; samples 0 means a plain one.
  bool EnsureTarget(Target& t, int w, int h, int samples) {
    // Whether samples is zero decides which cached size is used, so _msaa must be passed with a
    // sample count and _resolve with 0.
    int& tw = samples ? _msaaW : _resolveW;
    int& th = samples ? _msaaH : _resolveH;
    int& ts = samples ? _msaaSamples : _resolveSamples;
    if (t.fbo && tw == w && th == h && ts == samples) return true;
    DeleteTarget(t);
    glGenFramebuffers(1, &t.fbo);
    glGenRenderbuffers(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    tw = w;
    th = h;
    ts = samples;
    if (!ok) {
      Debug::LogError("renderer: the multisampled framebuffer is incomplete; drawing without MSAA");
      // Draw limits its sample count to this value, so later frames no longer ask for multisampled
      // targets.
      _maxSamples = 0;
      DeleteTarget(t);
    }
    return ok;
  }

  static void DeleteTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Clears the names so that a second call deletes nothing.
    t = {};
  }

  static void DeleteMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
  }

  void ReleaseDead() {
    // An id does not tell whether it belonged to a mesh or a texture, so both maps are searched.
    // Ids that were never drawn are in neither and are passed over.
    for (uint64_t id : render_detail::TakeReleased()) {
      if (auto it = _meshes.find(id); it != _meshes.end()) {
        DeleteMesh(it->second);
        _meshes.erase(it);
      }
      if (auto it = _textures.find(id); it != _textures.end()) {
        glDeleteTextures(1, &it->second.texture);
        _textures.erase(it);
      }
    }
  }

  GLuint _lit = 0, _sky = 0, _depth = 0;  // _depth: the shadow map and the depth pre-pass
  StreamBuffer _instances;
  GLuint _emptyVao = 0;
  struct LitLocations {
    GLint viewProjection, lightViewProjection, normalOffset, shadows, shadowStrength, shadowTaps,
        lightDirection, lightColor, ambientSky, ambientGround, pointCount, pointPositions, pointColors,
        pointRanges, hasTexture, unlit;
  } _locLit{};
  struct SkyLocations {
    GLint inverseViewProjection, cameraPosition, top, horizon, ground;
  } _locSky{};
  GLint _locDepthViewProjection = -1;
  bool _shadowsOn = false;
  int _errorsReported = 0;
  // The driver's limit, read in Init and set to 0 once a target turns out incomplete.
  GLint _maxSamples = 0;
  GLuint _shadowFbo = 0, _shadowMap = 0;
  // -1 means that no usable map exists.
  int _shadowSize = -1;
  // The static casters' depths and the conditions under which they hold. size may be set while fbo
  // is 0, which records that creation failed at that size. mesh is a gpuId, not a pointer.
  struct KeptShadows {
    GLuint fbo = 0, depth = 0;
    int size = -1;
    bool valid = false;
    uint64_t mesh = 0;
    uint32_t version = 0;
    glm::mat4 lightViewProjection{0.0f};
  } _keptShadows;
  // Starts as the zero matrix, which no usable light view equals, so the first frame keeps
  // nothing.
  glm::mat4 _lastLightViewProjection{0.0f};
  Target _msaa, _resolve;
  int _msaaW = 0, _msaaH = 0, _msaaSamples = 0, _resolveW = 0, _resolveH = 0, _resolveSamples = 0;
  std::unordered_map<uint64_t, GpuMesh> _meshes;
  std::unordered_map<uint64_t, GpuTexture> _textures;
};

}  // namespace

std::unique_ptr<GpuRenderer> GpuRenderer::Create(std::string& error) {
  auto renderer = std::make_unique<GlRenderer>();
  // error holds the reason when null is returned.
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

std::vector<uint8_t> ReadFramebufferPixels(int width, int height) {
  // Four bytes per pixel, with rows packed tightly as the pack alignment of 1 requests.
  std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one.
  std::vector<uint8_t> out(rows.size());
  const size_t stride = size_t(width) * 4;
  // Turns the rows over so that the result starts at the top: with height 3, output row 0 comes
  // from GL row 2 and output row 2 from GL row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(&rows[size_t(height - 1 - y) * stride], stride, &out[size_t(y) * stride]);
  return out;
}

}  // namespace engine
