// The 3D renderer against a real GL context: point lights, emission and tint are drawn, not only
// planned. A small view of a wall lit only by a point light near its left edge, with a dark
// emissive box on the right.
//
// Needs a GL window (scripts/test.sh provides Xvfb); without one the test is skipped, saying why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

constexpr int kSize = 96;

class RendererGlTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    _video = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    _window = SDL_CreateWindow("renderer_gl_test", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL);
    if (_window) _context = SDL_GL_CreateContext(_window);
    if (!_context) GTEST_SKIP() << "no GL context: " << SDL_GetError();
    Screen::Set(kSize, kSize);
    std::string error;
    ASSERT_TRUE(RenderSystem::Get().AttachGpu(error)) << error;
  }
  void TearDown() override {
    if (RenderSystem* r = RenderSystem::TryGet()) r->DetachGpu();
    EngineTest::TearDown();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::Set(1280, 720);
  }

  MeshRenderer* Box(glm::vec3 position, glm::vec3 size, std::shared_ptr<Material> material) {
    GameObject* o = GameObject::Create("box");
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Shared(PrimitiveType::Box);
    r->size = size;
    r->SetSharedMaterial(std::move(material));
    return r;
  }
  glm::vec3 Pixel(int x, int y) const {
    const uint8_t* p = &_pixels[(size_t(y) * kSize + size_t(x)) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  void Render() {
    RenderSystem::Get().OnRender();
    _pixels = CaptureScreenPixels(kSize, kSize);
  }
  const std::vector<uint8_t>& pixels() const { return _pixels; }

 private:
  bool _video = false;
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  std::vector<uint8_t> _pixels;
};

TEST_F(RendererGlTest, PointLightsEmissionAndTintAreDrawn) {
  GameObject* c = GameObject::Create("Camera");
  c->tag = "MainCamera";
  auto* camera = c->AddComponent<Camera>();  // at the origin, looking along +z
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  camera->fieldOfView = 60;
  auto* environment = GameObject::Create("Environment")->AddComponent<Environment>();
  environment->settings.ambientSky = environment->settings.ambientGround = glm::vec3(0.0f);

  // A white wall at z = 5 (its face towards the camera at z = 4.9) and a lamp near its left part.
  Box({0, 0, 5}, {20, 20, 0.2f}, std::make_shared<Material>(glm::vec4(1)));
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->transform().SetPosition({-1.5f, 0, 4});
  auto* light = lamp->AddComponent<Light>();
  light->type = LightType::Point;
  light->range = 2.5f;
  light->color = {1, 1, 1};
  light->intensity = 1;
  // A black box with a green glow and a half tint, on the right.
  auto glow = std::make_shared<Material>(glm::vec4(0, 0, 0, 1));
  glow->SetColor("_EmissionColor", {0, 0.8f, 0, 1});
  Box({1.5f, 0, 4.5f}, {0.8f, 0.8f, 0.2f}, glow);
  // A red unlit box, tinted to half, at the top.
  auto tinted = std::make_shared<Material>(glm::vec4(1, 0, 0, 1));
  tinted->unlit = true;
  tinted->SetColor("_TintColor", {0.5f, 1, 1, 1});
  Box({0, 1.5f, 4.5f}, {0.8f, 0.8f, 0.2f}, tinted);
  RenderSystem::Get().options.depthPrepass = true;  // the wall is large enough to be pre-passed
  Frames(1);
  Render();
  // The plan counts every draw the backend issued: the wall's pre-pass, then the lit wall, the
  // glowing box and the unlit box (the small boxes are not occluders: batches of their own).
  EXPECT_EQ(RenderSystem::Get().plan().DrawCalls(), 4);
  EXPECT_EQ(RenderSystem::Get().frameDrawCalls(), 4);

  // x = -1.5 at depth 4.9 is about a quarter in from the left; y grows downwards.
  const int left = kSize / 2 - int(1.5f / (4.9f * 0.57735f) * kSize / 2), right = kSize - left;
  const int top = left, middle = kSize / 2;
  const glm::vec3 lit = Pixel(left, middle), unlit = Pixel(middle, kSize - 4);
  EXPECT_GT(lit.r, 0.3f) << "the lamp lights the wall in front of it";
  EXPECT_LT(unlit.r, 0.02f) << "beyond its range the wall is dark (no sun, no ambient)";
  const glm::vec3 green = Pixel(right, middle);
  EXPECT_NEAR(green.g, 0.8f, 0.05f);
  EXPECT_LT(green.r, 0.05f);
  const glm::vec3 red = Pixel(middle, top);
  EXPECT_NEAR(red.r, 0.5f, 0.05f);
}

TEST_F(RendererGlTest, StaticRenderersDrawMergedInFewerCallsAndLookTheSame) {
  GameObject* c = GameObject::Create("Camera");
  c->tag = "MainCamera";
  c->transform().SetPosition({0, 3, -4});
  c->transform().SetEulerAngles({30, 0, 0});
  auto* camera = c->AddComponent<Camera>();
  camera->fieldOfView = 60;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->shadows = true;
  RenderSystem::Get().options.depthPrepass = true;

  // A ground with turned, scaled and coloured spheres and cylinders on it, each in a material of
  // its own.
  std::vector<MeshRenderer*> still = {
      Box({0, -0.1f, 2}, {8, 0.2f, 8}, std::make_shared<Material>(glm::vec4(0.3f, 0.6f, 0.3f, 1)))};
  for (int i = 0; i < 4; ++i) {
    MeshRenderer* r = Box({float(i) - 1.5f, 0.5f, 2.0f + float(i % 2)}, {0.5f, 1.0f + 0.3f * float(i), 0.5f},
                          std::make_shared<Material>(glm::vec4(1, 0.25f * float(i), 0, 1)));
    r->mesh = Primitives::Shared(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cylinder);
    r->transform().SetEulerAngles({0, 20.0f * float(i), 5});
    still.push_back(r);
  }
  Frames(1);
  Render();
  const std::vector<uint8_t> separate = pixels();
  const int separateCalls = RenderSystem::Get().frameDrawCalls();

  for (MeshRenderer* r : still) r->isStatic = true;
  Render();
  // Separately: the shadow map draws the three meshes; the pre-pass the ground and the tall cylinder
  // (large enough to hide things); the lit pass those two, the small cylinder and the spheres; then
  // the sky. Merged: one call for each pass.
  EXPECT_EQ(separateCalls, 10);
  EXPECT_EQ(RenderSystem::Get().frameDrawCalls(), 4);
  int differing = 0;
  for (size_t i = 0; i < separate.size(); ++i)
    if (std::abs(int(separate[i]) - int(pixels()[i])) > 2) ++differing;
  EXPECT_LE(differing, 4) << "the merged draw shades the same pixels (a few may round apart)";
}

TEST_F(RendererGlTest, StaticShadowDepthsAreKeptWhileTheLightsViewStaysAndLookTheSame) {
  GameObject* c = GameObject::Create("Camera");
  c->tag = "MainCamera";
  c->transform().SetPosition({0, 3, -4});
  c->transform().SetEulerAngles({30, 0, 0});
  c->AddComponent<Camera>()->fieldOfView = 60;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->shadows = true;
  RenderOptions& options = RenderSystem::Get().options;
  Box({0, -0.1f, 2}, {8, 0.2f, 8}, std::make_shared<Material>(glm::vec4(0.8f, 0.8f, 0.8f, 1)))->isStatic =
      true;
  MeshRenderer* post =
      Box({-1, 0.75f, 2}, {0.3f, 1.5f, 0.3f}, std::make_shared<Material>(glm::vec4(0.8f, 0.8f, 0.8f, 1)));
  post->mesh = Primitives::Shared(PrimitiveType::Cylinder);
  post->isStatic = true;
  MeshRenderer* ball = Box({1, 0.5f, 2}, glm::vec3(0.5f), std::make_shared<Material>(glm::vec4(1, 0, 0, 1)));
  ball->mesh = Primitives::Shared(PrimitiveType::Sphere);
  Frames(1);
  // The image of the moment, drawn afresh every time.
  auto drawnAfresh = [&] {
    options.keepStaticShadows = false;
    Render();
    options.keepStaticShadows = true;
    return std::make_pair(pixels(), RenderSystem::Get().frameDrawCalls());
  };
  const auto [first, calls] = drawnAfresh();

  Render();  // draws the casters, and keeps them: the light's view is the one of the frame before
  EXPECT_EQ(pixels(), first);
  EXPECT_EQ(RenderSystem::Get().frameDrawCalls(), calls);
  ball->transform().SetPosition({0.5f, 0.6f, 1.5f});  // a moving caster is drawn every frame
  Render();
  EXPECT_EQ(RenderSystem::Get().frameDrawCalls(), calls - 1) << "the static casters' depths are copied in";
  const std::vector<uint8_t> kept = pixels();
  EXPECT_EQ(kept, drawnAfresh().first) << "the kept depths shade as the drawn ones";

  // A moved camera moves the light's view: the casters are drawn again, nothing is kept.
  c->transform().SetPosition({0, 3, -3});
  Render();
  EXPECT_EQ(RenderSystem::Get().frameDrawCalls(), calls);
  // A change of the static set makes new casters: the kept depths no longer fit.
  Render();  // kept for this view
  post->transform().SetPosition({-1.5f, 0.75f, 2});
  Render();
  EXPECT_EQ(RenderSystem::Get().frameDrawCalls(), calls + 2) << "the moved post is drawn on its own";
  EXPECT_EQ(pixels(), drawnAfresh().first);
}

}  // namespace
