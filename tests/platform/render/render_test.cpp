// The renderer's CPU side: meshes, materials, culling and batching, scene fields, particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/render/gpu_resource.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Walks the triangles of each shared primitive and counts those facing the wrong way, so a broken
// mesh gives one failure with its name and a count instead of one for each triangle.
TEST(PrimitivesTest, EveryPrimitiveIsValidWithOutwardFacesAndNormals) {
  const PrimitiveType types[] = {PrimitiveType::Box,      PrimitiveType::Sphere, PrimitiveType::Capsule,
                                 PrimitiveType::Cylinder, PrimitiveType::Plane,  PrimitiveType::Quad};
  for (PrimitiveType type : types) {
    auto mesh = Primitives::Shared(type);
    SCOPED_TRACE(mesh->name);
    // These have to be ASSERTs: the loop below indexes vertices and normals unchecked, so it may
    // run only on a mesh whose indices passed Validate and which has one normal for each vertex.
    ASSERT_NO_THROW(mesh->Validate());
    ASSERT_FALSE(mesh->triangles().empty());
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    int wrong = 0;
    for (size_t i = 0; i < mesh->triangles().size(); i += 3) {
      uint32_t a = mesh->triangles()[i], b = mesh->triangles()[i + 1], c = mesh->triangles()[i + 2];
      // The direction of the cross product follows the winding. For a = (0,0,0), b = (1,0,0), c =
      // (0,1,0) it is (0,0,1); swapping two of the indices gives (0,0,-1) and flips the sign of
      // both dot products below. A triangle without area gives zero, which the <= 0 tests count as
      // wrong too.
      glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
      glm::vec3 centroid = (v[a] + v[b] + v[c]) / 3.0f;
      // The winding agrees with the vertex normals, and (closed shapes) faces point away from the centre.
      if (glm::dot(face, n[a] + n[b] + n[c]) <= 0) ++wrong;
      // The centroid serves as the outward direction, which works only for convex shapes around
      // the origin. Plane and quad are flat and have no inside, so they are left out.
      if (type != PrimitiveType::Plane && type != PrimitiveType::Quad && glm::dot(face, centroid) <= 0)
        ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_EQ(Primitives::Shared(PrimitiveType::Box)->bounds().size(), glm::vec3(1.0f));
  EXPECT_NEAR(Primitives::Shared(PrimitiveType::Capsule)->bounds().size().y, 2.0f, 1e-5f);
}

// The setters take inconsistent arrays without complaint and only Validate throws, so a mesh may
// be filled step by step and checked at the end.
TEST(MeshTest, ValidateNamesTheProblem) {
  Mesh m("bad");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Three vertices have the indices 0 to 2, so 3 is the first one out of range.
  m.SetTriangles({0, 1, 3});
  EXPECT_THROW(m.Validate(), std::invalid_argument);
  m.SetTriangles({0, 1, 2});
  m.SetUV({{0, 0}});
  try {
    m.Validate();
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The whole text is compared, so rewording the message in Validate means changing it here as
    // well.
    EXPECT_STREQ(e.what(), "mesh 'bad': uv has 1 entries for 3 vertices");
  }
  // An empty array means the mesh has no uv, which is valid. Clearing it leaves the tangents, two
  // for three vertices, as the only reason for the next throw.
  m.SetUV({});
  m.SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}});
  EXPECT_THROW(m.Validate(), std::invalid_argument);
  m.SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, -1}});
  EXPECT_NO_THROW(m.Validate());
}

// Without a GPU backend (a headless run) destroyed meshes and textures queue nothing: nothing would
// ever take the queue, and it grew with every object destroyed. With one, their ids wait for it.
TEST(MeshTest, DestroyedResourcesQueueTheirIdsOnlyWhileABackendTakesThem) {
  // The queue is reached through free functions and outlives a single test, so what earlier tests
  // left in it is taken out before counting.
  render_detail::TakeReleased();
  for (int i = 0; i < 100; ++i) {
    Mesh mesh;
    Texture2D texture(1, 1, std::vector<uint8_t>(4));
  }
  EXPECT_TRUE(render_detail::TakeReleased().empty());

  render_detail::BeginTakingReleases();
  uint64_t meshId = 0;
  {
    Mesh mesh;
    // The id is copied while the mesh is alive, because the queue can be compared with it only
    // after the block has destroyed the mesh.
    meshId = mesh.gpuId();
  }
  // Exactly one id is expected: the hundred meshes and textures destroyed before
  // BeginTakingReleases must not turn up later. Taking also empties the queue for the next step.
  EXPECT_EQ(render_detail::TakeReleased(), std::vector<uint64_t>{meshId});
  { Mesh mesh; }
  render_detail::EndTakingReleases();  // the last backend gone: what it did not take is dropped
  EXPECT_TRUE(render_detail::TakeReleased().empty());
}

TEST(MaterialTest, ColorByNameAndByAccessorAreTheSameProperty) {
  Material m({1, 0, 0, 1});
  EXPECT_TRUE(m.HasProperty("_Color"));
  m.SetColor("_Color", {0.2f, 0.4f, 0.6f, 0.5f});
  EXPECT_EQ(m.color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_TRUE(m.IsTransparent());  // a fade needs nothing but the alpha
  m.SetColor(glm::vec4(1));
  EXPECT_FALSE(m.IsTransparent());
  // The colour's alpha is 1 again at this point, so the render mode alone makes the material
  // transparent.
  m.renderMode = RenderMode::Transparent;
  EXPECT_TRUE(m.IsTransparent());
  // Reading a colour that was never set throws instead of returning a default, so a mistyped
  // property name is noticed.
  EXPECT_THROW(m.GetColor("_Tint"), std::out_of_range);
  m.SetFloat("_Glossiness", 0.3f);
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.3f);
}

TEST(MaterialTest, ColourChannelsAreDrawnThroughTheirPropertyNames) {
  Material m({1, 0.5f, 0.2f, 1});
  m.SetColor("_GlowColor", {0, 0, 1, 1});  // not bound yet: stored, not drawn
  EXPECT_EQ(m.emission(), glm::vec4(0, 0, 0, 1));
  m.BindColorProperty("_GlowColor", ColorChannel::Emission);  // the stored value moves to the channel
  EXPECT_EQ(m.emission(), glm::vec4(0, 0, 1, 1));
  m.SetColor("_GlowColor", {0, 1, 0, 1});
  // Once bound, the custom name and the built-in name lead to one value: a write through
  // _GlowColor is read back through _EmissionColor.
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0, 1, 0, 1));

  m.SetColor("_TintColor", {0.5f, 1, 1, 0.5f});
  // Base colour times tint, channel by channel: (1, 0.5, 0.2, 1) * (0.5, 1, 1, 0.5) = (0.5, 0.5,
  // 0.2, 0.5).
  EXPECT_EQ(m.drawnColor(), glm::vec4(0.5f, 0.5f, 0.2f, 0.5f));
  EXPECT_EQ(m.color(), glm::vec4(1, 0.5f, 0.2f, 1));  // the base colour is kept
  EXPECT_TRUE(m.IsTransparent());                     // the tint's alpha fades it
  EXPECT_TRUE(m.HasProperty("_TintColor") && m.HasProperty("_GlowColor"));
}

// Fixture for planning frames without a GPU. It places one main camera; a test adds renderers,
// lights or particles and reads the FramePlan that Build returns.
class RenderTest : public testing_support::EngineTest {
 protected:
  // The base set-up comes first because the registry and the game objects used here belong to the
  // engine it prepares. The registrations let scene files name components such as MeshRenderer by
  // their type.
  void SetUp() override {
    EngineTest::SetUp();
    RegisterCameraComponents(engine().registry());
    RegisterRenderComponents(engine().registry());
    GameObject* c = GameObject::Create("Camera");
    c->tag = "MainCamera";
    camera = c->AddComponent<Camera>();  // at the origin, looking along +z
  }
  // The material is held by pointer, not copied, so boxes given the same one change together.
  MeshRenderer* Box(glm::vec3 position, std::shared_ptr<Material> material) {
    GameObject* o = GameObject::Create("box");
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Shared(PrimitiveType::Box);
    r->SetSharedMaterial(std::move(material));
    return r;
  }
  // Plans the view of the fixture's camera at 1280 x 720. It works without a frame having run, and
  // the tests call it again after changing the scene rather than reading an earlier plan.
  const FramePlan& Build() { return RenderSystem::Get().BuildFrame(*camera, 1280, 720); }
  Camera* camera = nullptr;
};

TEST_F(RenderTest, SameMeshBatchesAcrossColoursAndCullsWhatTheCameraCannotSee) {
  // A 10 x 10 grid with x from -5 to 4 and z from 10 to 19; i = 37 lands at x = 2, z = 13. Each
  // box has a material of its own, so batching cannot rely on equal material pointers.
  for (int i = 0; i < 100; ++i)
    Box({float(i % 10) - 5, 0, 10 + float(i / 10)},
        std::make_shared<Material>(glm::vec4(float(i) / 100, 0, 0, 1)));
  Box({0, 0, -10}, std::make_shared<Material>());   // behind the camera
  Box({500, 0, 10}, std::make_shared<Material>());  // far to the side
  auto sphere = GameObject::Create("sphere")->AddComponent<MeshRenderer>();
  sphere->mesh = Primitives::Shared(PrimitiveType::Sphere);
  sphere->transform().SetPosition({0, 0, 5});
  const FramePlan& plan = Build();
  // 100 boxes and the sphere are visible; the box behind and the one at x = 500 are culled.
  EXPECT_EQ(plan.visibleRenderers, 101);
  EXPECT_EQ(plan.culledRenderers, 2);
  ASSERT_EQ(plan.opaque.size(), 2u);  // boxes, the sphere
  // The order of the two batches is left open, so the larger count is taken as the boxes.
  uint32_t boxes = std::max(plan.opaque[0].count, plan.opaque[1].count);
  EXPECT_EQ(boxes, 100u);
  EXPECT_EQ(plan.DrawCalls(), 3);  // sky + two batches (no light, no shadows)
}

TEST_F(RenderTest, PlanCarriesTheSunAndTheNearestPointLightsThatReachIntoTheView) {
  auto lamp = [](glm::vec3 p, float range, float intensity = 1.0f) {
    GameObject* o = GameObject::Create("lamp");
    o->transform().SetPosition(p);
    auto* l = o->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = range;
    l->intensity = intensity;
    l->color = {1, 0.5f, 0};
    return l;
  };
  lamp({0, 0, 3}, 2);  // alone, a point light is no sun
  EXPECT_FALSE(Build().hasLight);
  EXPECT_EQ(Build().pointLightCount, 1);

  GameObject* sun = GameObject::Create("sun");
  // Turning by 90 degrees about x points the light's forward axis, +z when unturned, straight
  // down. Hence the direction's y of -1 below.
  sun->transform().SetEulerAngles({90, 0, 0});
  sun->AddComponent<Light>();
  // These stand at z = 30 down to 21, farthest first, so keeping lights in the order they were
  // added would fail the check below.
  for (int i = 0; i < 10; ++i) lamp({0, 0, 30.0f - float(i)}, 2);  // nearer ones added later
  lamp({0, 0, -20}, 5);      // behind the camera, out of reach of the view
  // At z = 1 this would be the nearest lamp, so if it were counted it would take the first place
  // and push out the one at 27.
  lamp({0, 0, 1}, 3, 0.0f);  // switched off
  const FramePlan& plan = Build();
  EXPECT_TRUE(plan.hasLight);
  EXPECT_NEAR(plan.lightDirection.y, -1.0f, 1e-5f);
  ASSERT_EQ(plan.pointLightCount, FramePlan::kMaxPointLights);
  // Eleven lit lamps reach into the view, at 3 and at 21 to 30. The nearest eight are kept in
  // order of distance, and 28, 29 and 30 are dropped. The list needs one entry for each kept
  // light, so it has to change along with kMaxPointLights.
  const float expected[] = {3, 21, 22, 23, 24, 25, 26, 27};
  for (int i = 0; i < plan.pointLightCount; ++i) {
    EXPECT_EQ(plan.pointLights[size_t(i)].position.z, expected[i]) << i;
    EXPECT_EQ(plan.pointLights[size_t(i)].color, glm::vec3(1, 0.5f, 0));
  }
}

TEST_F(RenderTest, VertexAlphaTintAndEmissionReachTheDrawnInstances) {
  auto trail = std::make_shared<Mesh>("trail");
  trail->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  trail->SetTriangles({0, 2, 1, 1, 2, 3});
  // The alpha runs from 1 at y = 0 to 0 at y = 1. The material's own alpha stays 1, so the
  // transparency below can come only from the vertices.
  trail->SetColors({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 0}});
  auto material = std::make_shared<Material>(glm::vec4(1, 0, 0, 1));
  material->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 1});
  material->SetColor("_EmissionColor", {0, 0.25f, 0, 1});
  MeshRenderer* r = Box({0, 0, 5}, material);
  r->mesh = trail;
  const FramePlan& plan = Build();
  ASSERT_EQ(plan.transparent.size(), 1u);  // fading vertices need blending
  EXPECT_TRUE(plan.opaque.empty());
  // A batch holds no instance data itself: first is the index of its first entry in
  // plan.instances, and count says how many follow on from there.
  const InstanceData& drawn = plan.instances[plan.transparent[0].first];
  // Red times the tint: (1, 0, 0, 1) * (0.5, 0.5, 0.5, 1). The emission travels beside it and is
  // not tinted.
  EXPECT_EQ(drawn.color, glm::vec4(0.5f, 0, 0, 1));
  EXPECT_EQ(glm::vec3(drawn.emission), glm::vec3(0, 0.25f, 0));

  material->renderMode = RenderMode::Opaque;  // a forced pass wins
  EXPECT_EQ(Build().opaque.size(), 1u);
  // The mesh was already planned with fading vertices. With each alpha back at 1, Auto must choose
  // the opaque pass again, so the answer may not be remembered from the old colours.
  trail->SetColors({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  material->renderMode = RenderMode::Auto;
  EXPECT_EQ(Build().opaque.size(), 1u);
}

TEST_F(RenderTest, TransparentObjectsDrawBackToFrontAfterTheOpaqueOnes) {
  auto glass = std::make_shared<Material>(glm::vec4(1, 1, 1, 0.5f));
  Box({0, 0, 5}, glass);
  Box({0, 0, 20}, glass);
  Box({0, 0, 12}, std::make_shared<Material>(glm::vec4(0, 1, 0, 0.5f)));
  Box({0, 0, 8}, std::make_shared<Material>(glm::vec4(0, 1, 0, 1)));
  const FramePlan& plan = Build();
  ASSERT_EQ(plan.opaque.size(), 1u);
  // Instances of one draw are drawn in order, so neighbours of one mesh share a draw in any colour.
  ASSERT_EQ(plan.transparent.size(), 1u);
  // The fourth column of the model matrix holds the position, so its z tells which box an instance
  // is. The boxes were added at 5, 20 and 12 and must come out as 20, 12, 5; the opaque one at 8
  // is not among them.
  std::vector<float> z;
  for (uint32_t i = 0; i < plan.transparent[0].count; ++i)
    z.push_back(plan.instances[plan.transparent[0].first + i].model[3].z);
  EXPECT_EQ(z, std::vector<float>({20, 12, 5}));
  // A sphere between them splits the run: three draws, still back to front.
  auto* sphere = GameObject::Create("glass sphere")->AddComponent<MeshRenderer>();
  // The sphere uses the same glass as two of the boxes, yet it needs a draw of its own because the
  // mesh differs. Sorted by depth the run is box 20, sphere 15, boxes 12 and 5, which gives the
  // counts 1, 1 and 2. Joining the boxes into one draw would break the order.
  sphere->mesh = Primitives::Shared(PrimitiveType::Sphere);
  sphere->SetSharedMaterial(glass);
  sphere->transform().SetPosition({0, 0, 15});
  const FramePlan& again = Build();
  ASSERT_EQ(again.transparent.size(), 3u);
  EXPECT_EQ(again.transparent[0].count, 1u);
  EXPECT_EQ(again.transparent[1].key.mesh, sphere->mesh.get());
  EXPECT_EQ(again.transparent[2].count, 2u);
}

TEST_F(RenderTest, SharedMaterialsChangeTogetherUnlessARendererTakesItsOwnCopy) {
  auto shared = std::make_shared<Material>(glm::vec4(1, 0, 0, 1));
  MeshRenderer* a = Box({0, 0, 5}, shared);
  MeshRenderer* b = Box({1, 0, 5}, shared);
  shared->SetColor("_Color", {1, 0, 0, 0});  // fading the shared material fades both
  EXPECT_EQ(a->drawnMaterial().color().a, 0.0f);
  EXPECT_EQ(b->drawnMaterial().color().a, 0.0f);
  // material() gives the renderer its private copy at this call, whereas drawnMaterial() only
  // reads. Code that wants to change one object uses the first; merely looking must not split the
  // sharing.
  b->material().SetColor({0, 0, 1, 1});  // b's own copy from now on
  shared->SetColor({1, 1, 0, 1});
  EXPECT_EQ(a->drawnMaterial().color(), glm::vec4(1, 1, 0, 1));
  EXPECT_EQ(b->drawnMaterial().color(), glm::vec4(0, 0, 1, 1));
  // After the split, sharedMaterial() returns the copy too, no longer the material the box was
  // made with.
  EXPECT_NE(b->sharedMaterial(), shared);
}

TEST_F(RenderTest, SceneFieldsBuildRenderersAndShareMaterialFiles) {
  WriteAsset("Materials/Defender.material", R"({"color": [0.2, 0.3, 0.9, 1], "renderMode": "auto"})");
  // A and B name the same material file, C gives an inline colour, and D brings its own vertices
  // and triangles without normals.
  WriteAsset("Scenes/R.scene", R"({"objects": [
    {"id": 1, "name": "A", "position": [0, 0, 5], "components": [
      {"type": "MeshRenderer", "mesh": "sphere", "size": [2, 2, 2], "material": {"asset": "Materials/Defender.material"}}]},
    {"id": 2, "name": "B", "position": [0, 0, 6], "components": [
      {"type": "MeshRenderer", "mesh": "box", "material": {"asset": "Materials/Defender.material"}}]},
    {"id": 3, "name": "C", "position": [0, 0, 7], "components": [
      {"type": "MeshRenderer", "mesh": "capsule", "color": [1, 0, 0, 0.5], "castShadows": false}]},
    {"id": 4, "name": "D", "components": [
      {"type": "MeshRenderer", "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 2], "static": true}]}
  ]})");
  engine().scenes().LoadSceneNow("Scenes/R.scene");
  auto* a = GameObject::Find("A")->GetComponent<MeshRenderer>();
  auto* b = GameObject::Find("B")->GetComponent<MeshRenderer>();
  auto* c = GameObject::Find("C")->GetComponent<MeshRenderer>();
  auto* d = GameObject::Find("D")->GetComponent<MeshRenderer>();
  // Pointers are compared, not colours: both renderers must hold the one Material made from the
  // file.
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_EQ(a->sharedMaterial()->color(), glm::vec4(0.2f, 0.3f, 0.9f, 1));
  EXPECT_EQ(a->mesh, Primitives::Shared(PrimitiveType::Sphere));
  // The sphere primitive is 1 across, so a size of 2 gives world bounds of 2.
  EXPECT_EQ(a->worldBounds().size(), glm::vec3(2.0f));
  EXPECT_TRUE(c->drawnMaterial().IsTransparent());
  EXPECT_FALSE(c->castShadows);
  EXPECT_FALSE(c->isStatic);
  EXPECT_TRUE(d->isStatic);
  ASSERT_NE(d->mesh, nullptr);
  // The normals were worked out from the triangle: (1,0,0) x (0,1,0) = (0,0,1).
  EXPECT_EQ(d->mesh->normals()[0], glm::vec3(0, 0, 1));
}

TEST_F(RenderTest, MaterialFilesBringTheirTextureFromAPng) {
  // A 2 x 2 image written the way screenshots are, read back through a material file.
  std::filesystem::create_directories(assets() / "Textures");
  // Four RGBA pixels, row by row: red and green, then blue and a white with alpha 128.
  WritePng((assets() / "Textures/t.png").string(), 2, 2,
           {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
  WriteAsset("Materials/T.material", R"({"texture": "Textures/t.png", "unlit": true})");
  WriteAsset("Scenes/T.scene", R"({"objects": [{"id": 1, "name": "A", "position": [0, 0, 5], "components": [
      {"type": "MeshRenderer", "mesh": "quad", "material": {"asset": "Materials/T.material"}}]}]})");
  engine().scenes().LoadSceneNow("Scenes/T.scene");
  auto* r = GameObject::Find("A")->GetComponent<MeshRenderer>();
  const auto& texture = r->drawnMaterial().mainTexture;
  ASSERT_NE(texture, nullptr);
  // GetPixel takes column, then row, and packs the channels as 0xRRGGBBAA. The green pixel is
  // therefore 00ff00ff, and the alpha of 128 shows up as 80 in the last one.
  EXPECT_EQ(texture->GetPixel(1, 0), 0x00ff00ffu);
  EXPECT_EQ(texture->GetPixel(1, 1), 0xffffff80u);
  const FramePlan& plan = Build();
  // The half-transparent pixel does not move the quad to the transparent pass; the texture's alpha
  // plays no part in that choice here.
  ASSERT_EQ(plan.opaque.size(), 1u);
  EXPECT_EQ(plan.opaque[0].key.texture, texture.get());
  EXPECT_TRUE(plan.opaque[0].key.flags & kBatchUnlit);

  WriteAsset("Materials/Broken.material", R"({"texture": "Textures/missing.png"})");
  try {
    // Called directly rather than through a scene, so the image's name must come from the material
    // loader's own error.
    Material::Load((assets() / "Materials/Broken.material").string());
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.png"), std::string::npos) << e.what();
  }
}

TEST_F(RenderTest, BadRendererFieldsNameTheFileObjectAndField) {
  struct Case {
    const char* component;
    const char* expected;
  };
  // Each entry pairs a faulty component with a part of the message it must cause. In the third,
  // one vertex is given but the triangle uses the indices 0 to 2.
  const Case cases[] = {
      {R"({"type": "MeshRenderer", "mesh": "teapot"})", "field 'mesh': unknown mesh 'teapot'"},
      {R"({"type": "MeshRenderer", "material": {"asset": "Materials/None.material"}})",
       "cannot open the material file"},
      {R"({"type": "MeshRenderer", "vertices": [0, 0, 0], "triangles": [0, 1, 2]})", "out of range"},
      {R"({"type": "ParticleSystem", "shape": "torus"})", "field 'shape'"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string path = "Scenes/Bad" + std::to_string(i++) + ".scene";
    WriteAsset(path, std::string(R"({"objects": [{"id": 1, "name": "Thing", "components": [)") + c.component +
                         "]}]}");
    try {
      engine().scenes().LoadSceneNow(path);
      // ADD_FAILURE records the miss and goes on, so the remaining cases still run; FAIL would
      // leave the test here.
      ADD_FAILURE() << "no error for " << c.component;
    } catch (const std::exception& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
      // Thing is the object's name in the scene text above, so the error must lead back to the
      // object as well as to the field.
      EXPECT_NE(what.find("Thing"), std::string::npos) << what;
    }
  }
}

// Follows one non-looping system through its whole life: two bursts, the fall, the fade and the
// end. The continuous rate is 0, so the counts come from the bursts alone.
TEST_F(RenderTest, ConfettiBurstsFallFadeAndDie) {
  GameObject* o = GameObject::Create("confetti");
  auto* p = o->AddComponent<ParticleSystem>();
  p->seed = 42;
  p->looping = false;
  p->duration = 1.0f;
  p->rateOverTime = 0;
  p->bursts = {{0.0f, 50}, {0.5f, 30}};
  // Equal lower and upper limits take the chance out of lifetime and speed, so the checks below
  // can use 2 and 5 directly.
  p->startLifetime = {2, 2};
  p->startSpeed = {5, 5};
  p->gravityModifier = 1;
  p->palette = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  p->colorOverLifetimeEnd = {1, 1, 1, 0};
  p->renderMode = ParticleRenderMode::Pieces;
  Frames(1);
  EXPECT_EQ(p->particleCount(), 50);
  // A piece takes one palette colour as it is; a blend of red and green would fail.
  for (const Particle& q : p->particles())
    EXPECT_TRUE(q.color == glm::vec4(1, 0, 0, 1) || q.color == glm::vec4(0, 1, 0, 1));
  Frames(30);  // past the second burst
  EXPECT_EQ(p->particleCount(), 80);
  // This refers into the system's own list, so it is used before more frames run.
  const Particle& first = p->particles().front();
  // 5 * cos(angle) is the upward speed of a piece that starts tilted by the full angle.
  EXPECT_LT(first.velocity.y, 5.0f * std::cos(glm::radians(p->angle)));  // gravity slowed the climb
  // The end colour has alpha 0, so the alpha falls in a straight line over the lifetime: at age
  // 0.5 of 2 it is 0.75.
  EXPECT_NEAR(p->DrawColor(first).a, 1.0f - first.age / first.lifetime, 1e-5f);
  // Drawn in one see-through batch (the colour fades).
  const FramePlan& plan = Build();
  EXPECT_EQ(plan.particles, 80);
  ASSERT_EQ(plan.transparent.size(), 1u);
  EXPECT_EQ(plan.transparent[0].count, 80u);
  // The second burst starts at 0.5 and its pieces live for 2, so the frames run so far must add up
  // to more than 2.5 seconds for the count to reach zero.
  Frames(120);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());  // one cycle, no loop
}

TEST_F(RenderTest, ParticlesRepeatExactlyWithTheSameSeed) {
  // Runs a fresh system for 20 frames and returns its particle positions. The object is destroyed
  // afterwards so that systems do not pile up from run to run.
  auto run = [&](uint64_t seed) {
    auto* p = GameObject::Create("p")->AddComponent<ParticleSystem>();
    p->seed = seed;
    p->rateOverTime = 100;
    Frames(20);
    std::vector<glm::vec3> out;
    for (const Particle& q : p->particles()) out.push_back(q.position);
    GameObject::Destroy(&p->gameObject());
    return out;
  };
  auto a = run(9), b = run(9), c = run(10);
  // Compared exactly, without a tolerance. The runs follow each other in one engine, so the
  // particles may depend on the seed and their own steps but not on the time already passed.
  EXPECT_EQ(a, b);
  // This also rules out three empty lists, which would pass the check above.
  EXPECT_NE(a, c);
}

}  // namespace
