/*
 * Tests a ribbon that trails a moving object and a saber whose blades grow and shrink. The trail
 * works in two calls that share its list of sections: Iterate records where the object is at a
 * given time, and UpdateTrail drops old sections and rebuilds the mesh from the rest. The saber is
 * driven through engine frames with a chosen step length.
 */
#include <gtest/gtest.h>

#include "game/effects/lightsaber.h"
#include "game/effects/lightsaber_trail.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class TrailTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = engine::GameObject::Create("Trail");
    object->AddComponent<engine::MeshRenderer>();
    trail = object->AddComponent<game::LightsaberTrail>();
    // One frame lets the trail set itself up. The trail tests then run no more frames and pass
    // their own times to Iterate and UpdateTrail.
    Frames(1);
  }
  engine::GameObject* object = nullptr;
  game::LightsaberTrail* trail = nullptr;
};

TEST_F(TrailTest, StandingStillShowsNothingMovingBuildsARibbon) {
  trail->Iterate(0.0f);
  trail->Iterate(0.1f);
  trail->UpdateTrail(0.1f, 0.0f);
  // The second Iterate adds nothing because the object has not moved, and one section alone cannot
  // span a ribbon, so the mesh stays empty.
  EXPECT_EQ(trail->sections.size(), 1u);
  EXPECT_TRUE(trail->mesh->vertices().empty());

  object->transform().SetPosition({0.5f, 0, 0});
  trail->Iterate(0.2f);
  trail->UpdateTrail(0.2f, 0.0f);
  ASSERT_EQ(trail->sections.size(), 2u);
  ASSERT_EQ(trail->mesh->vertices().size(), 4u);
  EXPECT_EQ(trail->mesh->triangles(), (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
  // In the object's own space the newest section is at its origin, the ribbon rises by height.
  EXPECT_EQ(trail->mesh->vertices()[0], glm::vec3(0, 0, 0));
  EXPECT_EQ(trail->mesh->vertices()[1], glm::vec3(0, 2, 0));
  EXPECT_EQ(trail->mesh->vertices()[2], glm::vec3(-0.5f, 0, 0));
  // The newest end has the start colour; the older one is blended by its age over the lifetime.
  EXPECT_EQ(trail->mesh->colors()[0], trail->startColor);
  // The older section keeps its first time, 0.0, so its age is 0.2 of a lifetime of 2 and a tenth
  // of the alpha is gone. Had the second Iterate renewed it, the value would be 0.95.
  EXPECT_NEAR(trail->mesh->colors()[2].a, 1.0f - 0.2f / 2.0f, 1e-5f);
}

TEST_F(TrailTest, SectionsOlderThanTheLifetimeAreRemoved) {
  trail->Iterate(10.0f);
  object->transform().SetPosition({1, 0, 0});
  trail->Iterate(11.0f);
  trail->UpdateTrail(12.0f, 0.0f);
  // At 12.0 the section from 10.0 is exactly 2 seconds old and still counts; removal needs an age
  // above the lifetime.
  EXPECT_EQ(trail->sections.size(), 2u);
  trail->UpdateTrail(12.01f, 0.0f);
  ASSERT_EQ(trail->sections.size(), 1u);
  EXPECT_EQ(trail->sections.front().time, 11.0f);
  EXPECT_TRUE(trail->mesh->vertices().empty());
}

TEST_F(TrailTest, FadeOutShortensTheLifetimeToZeroOverItsDuration) {
  // The object keeps moving, so the ribbon always has sections to rebuild.
  float t = 0.0f;
  auto frame = [&] {
    t += 1.0f / 60.0f;
    object->transform().SetPosition({t * 10.0f, 0, 0});
    trail->Iterate(t);
    trail->UpdateTrail(t, 1.0f / 60.0f);
  };
  frame();
  trail->FadeOut(0.5f);
  for (int i = 0; i < 15; ++i) frame();
  // Fading from 2 to 0 in half a second takes away 4 per second, so 15 frames of 1/60 leave 2 - 1
  // = 1.
  EXPECT_NEAR(trail->time, 2.0f - 4.0f * 15.0f / 60.0f, 1e-4f);
  for (int i = 0; i < 15; ++i) frame();
  EXPECT_EQ(trail->time, 0.0f);
}

TEST_F(EngineTest, BladeGrowsInItsExtendTimeAndSwitchesOffWhenRetracted) {
  // Built inactive, as a scene file builds it, so the blades are set before the saber is created.
  engine::GameObject* saber = engine::GameObject::Create("Saber");
  saber->SetActive(false);
  engine::GameObject* blade = engine::GameObject::Create("Blade", &saber->transform());
  engine::GameObject::Create("Glow", &blade->transform())->AddComponent<engine::Light>();
  auto* s = saber->AddComponent<game::Lightsaber>();
  s->bladeObjects = {blade};
  saber->SetActive(true);
  Frames(1);
  EXPECT_FALSE(blade->activeSelf());
  EXPECT_FALSE(s->saberActive);

  s->LightsaberOn();
  // Eighteen of these steps add up to the 0.3 seconds a blade takes to extend, so nine bring it to
  // half its length.
  Frames(9, 0.3f / 18.0f);
  EXPECT_TRUE(blade->activeSelf());
  EXPECT_NEAR(blade->transform().localScale().y, 0.5f, 1e-4f);
  Frames(9, 0.3f / 18.0f);
  EXPECT_NEAR(blade->transform().localScale().y, 1.0f, 1e-4f);
  EXPECT_TRUE(s->saberActive);

  s->LightsaberOff();
  // Two steps more than the eighteen needed leave room for rounding before the blade object is
  // switched off.
  Frames(20, 0.3f / 18.0f);
  EXPECT_EQ(blade->transform().localScale().y, 0.0f);
  EXPECT_FALSE(blade->activeSelf());
  EXPECT_FALSE(s->saberActive);
}

TEST_F(EngineTest, SaberWithoutBladesReportsIt) {
  // The missing blades are logged once and the frame still completes.
  engine::GameObject::Create("Saber")->AddComponent<game::Lightsaber>();
  Frames(1);
  ASSERT_EQ(log().Errors().size(), 1u);
  EXPECT_EQ(log().Errors()[0], "No blades found. Must have at least 1 blade!");
}

}  // namespace
