// The engine's own component types carry their live state into a copy of their object.
#include <gtest/gtest.h>

#include "platform/app/platform_modules.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Each test starts with the platform modules registered and a template on disk. The template holds
// four components on the root and two on a child, so one copy exercises both levels of the
// hierarchy.
class LiveCopyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Registration comes before any test loads the template, whose components are named only by
    // type strings.
    RegisterPlatformModules(engine());
    WriteAsset("Templates/Prop.json", R"({"object": {"name": "Prop", "components": [
      {"type": "MeshRenderer", "mesh": "box", "color": [1, 0, 0, 1]},
      {"type": "Light", "lightType": "point"},
      {"type": "Rigidbody", "mass": 1},
      {"type": "BoxCollider"}],
      "children": [{"name": "Tag", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "0"}]}]}})");
  }
};

TEST_F(LiveCopyTest, RenderersLightsBodiesCollidersAndTextKeepWhatChanged) {
  GameObject* prop = GameObject::Instantiate(*Prefab::Load("Templates/Prop.json"));
  Frames(1);
  auto* renderer = prop->GetComponent<MeshRenderer>();
  // Every value set from here on differs from the template's, for example mass 7 against 1 and
  // text "42" against "0". A copy rebuilt from the template instead of the live object would
  // therefore fail the checks.
  renderer->material().SetColor(glm::vec4(0, 0, 1, 1));
  renderer->size = glm::vec3(2.0f);
  prop->GetComponent<Light>()->intensity = 3.0f;
  prop->GetComponent<Rigidbody>()->SetMass(7.0f);
  prop->GetComponent<Rigidbody>()->SetIsKinematic(true);
  prop->GetComponent<BoxCollider>()->SetSize(glm::vec3(2, 3, 4));
  prop->GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject& tag = prop->transform().GetChild(0)->gameObject();
  tag.GetComponent<ui::Label>()->text = "42";
  tag.GetComponent<ui::RectTransform>()->anchoredPosition = glm::vec2(10, 20);

  // The source is the live object, not the prefab it was made from.
  GameObject* copy = GameObject::Instantiate(*prop);
  Frames(1);

  auto* copiedRenderer = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(copiedRenderer->drawnMaterial().color(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(copiedRenderer->size, glm::vec3(2.0f));
  // The light type was not touched after loading, so this shows that values from the template
  // survive alongside the changed intensity.
  EXPECT_EQ(copy->GetComponent<Light>()->type, LightType::Point);
  EXPECT_EQ(copy->GetComponent<Light>()->intensity, 3.0f);
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->mass(), 7.0f);
  EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), glm::vec3(2, 3, 4));
  EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger());
  // The child is reached through the copy's own transform, which proves that children are copied
  // with their component state.
  GameObject& copiedTag = copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copiedTag.GetComponent<ui::Label>()->text, "42");
  EXPECT_EQ(copiedTag.GetComponent<ui::RectTransform>()->anchoredPosition, glm::vec2(10, 20));

  // The original's own material became the copy's own: changing one leaves the other alone.
  copiedRenderer->material().SetColor(glm::vec4(0, 1, 0, 1));
  // The blue of the original is read after the copy turned green; a material shared by both would
  // read green here.
  EXPECT_EQ(renderer->drawnMaterial().color(), glm::vec4(0, 0, 1, 1));
}

}  // namespace
