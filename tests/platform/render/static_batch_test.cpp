// Static renderers merged into world-space batches: the merged mesh holds the same triangles the
// separate draws would have, and only renderers that stay as they were remain merged.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/render/frame_plan.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// These tests build a small scene of mesh renderers, ask the render system for a frame plan and
// compare the plan's batches with the scene. The fixture makes one camera for each test, adds
// renderers with materials of their own, and finds a batch in the plan either by its mesh or as
// the lit merged one. Nothing is drawn: the checks read the merged mesh's arrays on the CPU. A
// change to the scene shows up only in a plan built after it, so each test changes something,
// builds again and looks the batch up afresh.
class StaticBatchTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* c = GameObject::Create("Camera");
    c->tag = "MainCamera";
    camera = c->AddComponent<Camera>();  // at the origin, looking along +z
  }
  MeshRenderer* Add(std::shared_ptr<Mesh> mesh, glm::vec3 position, glm::vec4 color, bool isStatic = true) {
    GameObject* o = GameObject::Create("part");
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    // A new material for each renderer means that recolouring one or making it unlit leaves the
    // others as they were.
    r->SetSharedMaterial(std::make_shared<Material>(color));
    r->isStatic = isStatic;
    return r;
  }
  // The plan comes back by reference, and batch pointers point into it, so the tests fetch them
  // again after building another frame.
  const FramePlan& Build() { return RenderSystem::Get().BuildFrame(*camera, 1280, 720); }
  // The opaque batch drawing this mesh (nullptr when none does).
  static const DrawBatch* BatchOf(const FramePlan& plan, const Mesh* mesh) {
    for (const DrawBatch& b : plan.opaque)
      if (b.key.mesh == mesh) return &b;
    return nullptr;
  }
  // The merged batch of the lit static renderers.
  static const DrawBatch* Merged(const FramePlan& plan) {
    // The unlit static renderers get a merged batch too, so the flag is needed to tell the two
    // apart. Only the first match is returned.
    for (const DrawBatch& b : plan.opaque)
      if (b.key.mesh->name == "Static batch" && !(b.key.flags & kBatchUnlit)) return &b;
    return nullptr;
  }
  Camera* camera = nullptr;
};

// A quad with every attribute, in the plane z = 0, facing -z.
std::shared_ptr<Mesh> Quad() {
  auto m = std::make_shared<Mesh>("quad");
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  // The vertex colours differ so that their product with the material colour can be checked: the
  // first vertex, (1, 0.5, 1, 1), times the material's (0.5, 0.5, 1, 1) must come out as (0.5,
  // 0.25, 1, 1).
  m->SetColors({{1, 0.5f, 1, 1}, {1, 1, 1, 1}, {0.5f, 1, 1, 1}, {1, 1, 0.25f, 1}});
  m->SetTriangles({0, 2, 1, 1, 2, 3});
  return m;
}

TEST_F(StaticBatchTest, MergedBatchHoldsEachMembersTrianglesInWorldSpace) {
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->shadows = true;

  auto box = Primitives::Shared(PrimitiveType::Box);
  MeshRenderer* a = Add(box, {-2, 0, 10}, {1, 0, 0, 1});
  a->size = {3, 0.5f, 2};
  a->transform().SetEulerAngles({0, 35, 10});
  MeshRenderer* b = Add(Quad(), {1, 1, 8}, {0.5f, 0.5f, 1, 1});
  b->transform().SetLocalScale({2, 4, 1});
  MeshRenderer* c = Add(box, {3, -1, 12}, {0, 1, 0, 1});
  c->castShadows = false;
  MeshRenderer* moving = Add(box, {0, 2, 9}, {1, 1, 1, 1}, false);
  MeshRenderer* unlit = Add(box, {0, -2, 9}, {1, 1, 1, 1});
  unlit->drawnMaterial().unlit = true;

  const FramePlan& plan = Build();
  // The three lit static renderers in one batch; the unlit one in another; the moving box alone.
  ASSERT_EQ(plan.opaque.size(), 3u);
  const DrawBatch* merged = Merged(plan);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->count, 1u);
  // The merged vertices already hold world positions and final colours, so the instance must add
  // nothing: any other matrix or colour would be applied on top of them.
  const InstanceData& instance = plan.instances[merged->first];
  EXPECT_EQ(instance.model, glm::mat4(1.0f));
  EXPECT_EQ(instance.color, glm::vec4(1.0f));
  // Three static renderers use this same box mesh, so a count of 1 shows that none of them is
  // drawn a second time beside its merged copy.
  const DrawBatch* boxes = BatchOf(plan, box.get());
  ASSERT_NE(boxes, nullptr);
  EXPECT_EQ(boxes->count, 1u);
  EXPECT_EQ(plan.instances[boxes->first].model, moving->localToWorld());
  EXPECT_EQ(plan.visibleRenderers, 5);

  // Member by member, in the order they were made, each triangle as the GPU would place it.
  const Mesh& m = *merged->key.mesh;
  // Runs on through the merged index list across all members, while t restarts for each one.
  // Ending exactly at the list's size proves that nothing extra was merged in.
  size_t at = 0;
  for (MeshRenderer* r : {a, b, c}) {
    const Mesh& own = *r->mesh;
    const glm::mat4 model = r->localToWorld();
    // The inverse transpose keeps normals perpendicular to their faces when the scale is uneven,
    // as with the quad's (2, 4, 1). It can change their length, hence the normalize.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    for (size_t t = 0; t < own.triangles().size(); ++t, ++at) {
      ASSERT_LT(at, m.triangles().size());
      const uint32_t i = own.triangles()[t], j = m.triangles()[at];
      ASSERT_LT(j, m.vertices().size());
      const glm::vec3 position(model * glm::vec4(own.vertices()[i], 1.0f));
      EXPECT_LT(glm::distance(m.vertices()[j], position), 1e-5f) << r->mesh->name << " index " << t;
      EXPECT_LT(glm::distance(m.normals()[j], glm::normalize(normalMatrix * own.normals()[i])), 1e-5f);
      EXPECT_EQ(m.uv()[j], own.uv()[i]);
      // A mesh without vertex colours counts as white, leaving just the material colour.
      const glm::vec4 vertexColor = own.colors().empty() ? glm::vec4(1.0f) : own.colors()[i];
      EXPECT_EQ(m.colors()[j], vertexColor * r->drawnMaterial().drawnColor());
    }
  }
  EXPECT_EQ(at, m.triangles().size());

  // The shadow map gets the casters (not c) of both static batches in one mesh, and the moving box.
  ASSERT_EQ(plan.shadowCasters.size(), 2u);
  const Mesh* casters = nullptr;
  for (const DrawBatch& s : plan.shadowCasters)
    if (s.key.mesh != box.get()) casters = s.key.mesh;
  ASSERT_NE(casters, nullptr);
  // The two boxes are the first renderer and the unlit one, which casts a shadow although it is in
  // another opaque batch.
  EXPECT_EQ(casters->triangles().size(), 2 * box->triangles().size() + b->mesh->triangles().size());
  EXPECT_EQ(casters->vertices()[0], m.vertices()[0]);  // a's first corner in both
}

TEST_F(StaticBatchTest, ARendererThatChangesAfterMergingIsDrawnOnItsOwnAndTheRestRebuilt) {
  auto box = Primitives::Shared(PrimitiveType::Box);
  struct Case {
    const char* change;
    void (*apply)(MeshRenderer&);
  };
  const Case cases[] = {
      {"moved",
       [](MeshRenderer& r) {
         r.transform().SetPosition({0, 0, 7});
       }},
      {"parent moved",
       [](MeshRenderer& r) {
         auto* parent = GameObject::Create("parent");
         r.transform().SetParent(&parent->transform());
         parent->transform().SetPosition({0, 1, 0});
       }},
      {"resized",
       [](MeshRenderer& r) {
         r.size = {2, 2, 2};
       }},
      {"recoloured",
       [](MeshRenderer& r) {
         r.drawnMaterial().SetColor({0, 0, 1, 1});
       }},
      {"mesh edited",
       [](MeshRenderer& r) { r.mesh->SetVertices(std::vector<glm::vec3>(24, glm::vec3(0.1f))); }},
      {"made see-through",
       [](MeshRenderer& r) {
         r.drawnMaterial().SetColor({1, 1, 1, 0.5f});
       }},
  };
  for (const Case& c : cases) {
    // The camera object must survive, as the fixture keeps a raw pointer to its component. The
    // frame that follows clears out the previous case's objects before new ones are added.
    for (GameObject* root : GameObject::AllRootObjects())
      if (root->name != "Camera") GameObject::Destroy(root);
    Frames(1);
    // A copy of the box, because one case edits the mesh and must not touch the shared one. It
    // also lets the renderer's own batch be found by mesh pointer.
    auto own = std::make_shared<Mesh>("own box");
    own->SetVertices(box->vertices());
    own->SetNormals(box->normals());
    own->SetTriangles(box->triangles());
    MeshRenderer* changing = Add(own, {0, 0, 6}, {1, 1, 1, 1});
    Add(box, {2, 0, 6}, {1, 0, 0, 1});  // stays
    Build();
    const DrawBatch* merged = Merged(Build());
    ASSERT_NE(merged, nullptr) << c.change;
    EXPECT_EQ(merged->key.mesh->triangles().size(), own->triangles().size() + box->triangles().size());

    c.apply(*changing);
    const FramePlan& plan = Build();
    merged = Merged(plan);
    ASSERT_NE(merged, nullptr) << c.change;
    EXPECT_EQ(merged->key.mesh->triangles().size(), box->triangles().size()) << c.change << ": still alone";
    // With equal boxes at x = 0 and x = 2 the centre would be at x = 1, so a centre at x = 2 shows
    // that only the unchanged box is left.
    EXPECT_LT(glm::distance(merged->key.mesh->bounds().center, glm::vec3(2, 0, 6)), 1e-5f) << c.change;
    const bool seeThrough = changing->drawnMaterial().IsTransparent();
    // At alpha 0.5 the renderer belongs to the transparent list; the other changes leave it among
    // the opaque batches.
    const auto& drawn = seeThrough ? plan.transparent : plan.opaque;
    const auto it =
        std::find_if(drawn.begin(), drawn.end(), [&](const DrawBatch& b) { return b.key.mesh == own.get(); });
    ASSERT_NE(it, drawn.end()) << c.change << ": drawn on its own";
    EXPECT_EQ(plan.instances[it->first].model, changing->localToWorld()) << c.change;
  }
}

TEST_F(StaticBatchTest, TheStaticSetChangingRebuildsAndNothingElseDoes) {
  auto box = Primitives::Shared(PrimitiveType::Box);
  MeshRenderer* a = Add(box, {0, 0, 6}, {1, 1, 1, 1});
  Add(box, {2, 0, 6}, {1, 1, 1, 1});
  Build();
  // Builds a new frame on every call and gives the number of merged boxes, 0 without a merged
  // batch. The division works because each renderer in this test uses the same box.
  auto triangles = [&] {
    const DrawBatch* merged = Merged(Build());
    return merged ? merged->key.mesh->triangles().size() / box->triangles().size() : 0;
  };
  EXPECT_EQ(triangles(), 2u);

  // Frames in which static renderers stay put, while others move, build nothing.
  MeshRenderer* moving = Add(box, {-2, 0, 6}, {1, 1, 1, 1}, false);
  Build();
  const DrawBatch* before = Merged(Build());
  ASSERT_NE(before, nullptr);
  // Copied as a number, so it can still be compared after later builds have replaced the plan's
  // contents.
  const uint32_t version = before->key.mesh->version();
  for (int i = 0; i < 3; ++i) {
    moving->transform().SetPosition({-2, float(i), 6});
    const DrawBatch* merged = Merged(Build());
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->key.mesh->version(), version) << "no rebuild while the static set stays";
  }

  Add(box, {4, 0, 6}, {1, 1, 1, 1});
  EXPECT_EQ(triangles(), 3u) << "a static renderer enabled joins";
  a->SetEnabled(false);
  EXPECT_EQ(triangles(), 2u) << "a disabled one leaves";
  a->SetEnabled(true);
  EXPECT_EQ(triangles(), 3u) << "and joins again when enabled";
  a->gameObject().SetActive(false);
  EXPECT_EQ(triangles(), 2u) << "an object turned off leaves";
  // The object was already inactive, so the count stays at 2. What matters is that building still
  // works once the renderer is gone; its pointer must not be used from here on.
  GameObject::Destroy(&a->gameObject());
  Frames(1);
  EXPECT_EQ(triangles(), 2u) << "a destroyed one is gone";
}

}  // namespace
