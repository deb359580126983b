/*
 * Checks how spawn locators choose a place for a body of a given half size, layer mask and retry
 * limit. Point and sphere locators return their own transform, while an area locator draws random
 * points in the box of its mesh and probes physics for obstacles. The area tests rest on the
 * shared random generator: a helper replays the draws from a seed, the test seeds it again, and
 * the answer must match a known draw. The plane axes, circle lines and box corners computed by the
 * locators are checked as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "game/spawning/area_locator.h"
#include "game/spawning/point_locator.h"
#include "game/spawning/sphere_locator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::AreaLocator;
using game::PointLocator;
using game::SpawnPoint;

// The bit of layer 5, the default layer of Box() below. An obstacle blocks an area query only if
// the mask holds its layer's bit, so a box on layer 0 is invisible to this mask.
constexpr uint32_t kWall = 1u << 5;

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class LocatorTest : public testing_support::EngineTest {
 protected:
  // An area object whose mesh is a 10 x 10 plane centred on it (scale 10 of the unit plane).
  AreaLocator* Area(glm::vec3 at = {5, 0, 5}) {
    // With the default centre (5, 0, 5) the area covers 0 to 10 in both x and z, which is the
    // range the tests compare answers with.
    auto* o = GameObject::Create("Area");
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({10, 1, 10});
    o->AddComponent<engine::MeshFilter>()->mesh = engine::Primitives::Plane();
    return o->AddComponent<AreaLocator>();
  }
  GameObject* Box(glm::vec3 center, glm::vec3 size, int layer = 5, bool trigger = false) {
    auto* o = GameObject::Create("Box");
    o->SetLayer(layer);
    o->transform().SetPosition(center);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }
  // The candidates the area would draw next, from a given seed: x then z, in the box of the area.
  static std::vector<glm::vec3> Candidates(uint64_t seed, const engine::Bounds& box, int n) {
    // This reseeds the generator that the area itself uses. A caller has to seed it again with the
    // same value before asking the area, or the area would carry on after these draws.
    engine::Random::InitState(seed);
    std::vector<glm::vec3> out;
    for (int i = 0; i < n; ++i) {
      // x must be drawn before z, in the same order as the area, because swapping the two would
      // give each axis the other's random number.
      const float x = engine::Random::Range(box.min().x, box.max().x);
      const float z = engine::Random::Range(box.min().z, box.max().z);
      out.push_back({x, 0, z});
    }
    return out;
  }
};

TEST_F(LocatorTest, PointAndSphereLocatorsAnswerTheirOwnPlaceWhateverIsAsked) {
  auto* o = GameObject::Create("Spot");
  o->transform().SetPosition({3, 1, -7});
  o->transform().SetEulerAngles({0, 90, 0});
  std::vector<game::ISpawnLocator*> locators{o->AddComponent<PointLocator>(),
                                             o->AddComponent<game::SphereLocator>()};
  Box({3, 1, -7}, {4, 4, 4}, 0);  // occupied: a point locator does not look
  struct Ask {
    glm::vec3 half;
    uint32_t mask;
    int limit;
  };
  for (game::ISpawnLocator* locator : locators) {
    // The requests go from an empty mask to all layers, and the limits include zero and a negative
    // number. None of them may change the answer.
    for (Ask ask : {Ask{{0.5f, 0.5f, 0.5f}, 0u, 40}, Ask{{4, 4, 4}, ~0u, 0}, Ask{{0, 0, 0}, 1u, -3}}) {
      auto answer = locator->GetAvailableSpawnLocation(ask.half, ask.mask, ask.limit);
      ASSERT_TRUE(answer);
      ExpectNear((*answer)[0], {3, 1, -7});
      ExpectNear((*answer)[1], {0, 90, 0});
    }
  }
}

TEST_F(LocatorTest, PlaneAxesAndCircle) {
  // A normal of length 2 still gives axes of length 1, so the input need not be normalised.
  auto [u, v] = PointLocator::GetComponentsFromNormal({0, 2, 0});
  ExpectNear(u, {-1, 0, 0});
  ExpectNear(v, {0, 0, 1});
  // For a slanted normal no exact axes are expected, only that both are of unit length and at
  // right angles to each other and to the normal.
  auto [a, b] = PointLocator::GetComponentsFromNormal({1, 1, 0});
  EXPECT_NEAR(glm::length(a), 1, 1e-5f);
  EXPECT_NEAR(glm::length(b), 1, 1e-5f);
  EXPECT_NEAR(glm::dot(a, b), 0, 1e-5f);
  EXPECT_NEAR(glm::dot(a, glm::vec3(1, 1, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::dot(b, glm::vec3(1, 1, 0)), 0, 1e-5f);

  std::vector<std::pair<glm::vec3, glm::vec3>> lines;
  auto draw = [&](glm::vec3 from, glm::vec3 to) { lines.emplace_back(from, to); };
  // The normal's length also sets the radius: (0, 2, 0) draws a circle of radius 2 around (1, 0,
  // 1), in 8 segments.
  PointLocator::Circle({1, 0, 1}, {0, 2, 0}, 8, draw);
  ASSERT_EQ(lines.size(), 8u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(glm::distance(lines[i].first, glm::vec3(1, 0, 1)), 2, 1e-4f);
    ExpectNear(lines[i].second, lines[(i + 1) % lines.size()].first);  // a closed loop
    EXPECT_NEAR(lines[i].first.y, 0, 1e-5f);                           // in the plane across the normal
  }
  lines.clear();
  // Zero segments draw nothing, with no division by the segment count getting in the way.
  PointLocator::Circle({}, {0, 1, 0}, 0, draw);
  EXPECT_TRUE(lines.empty());
}

TEST_F(LocatorTest, AreaAnswersOnTheGroundInsideItsBoxWithNoRotation) {
  AreaLocator* area = Area({5, 3, 5});  // mesh raised 3 above the ground
  for (int i = 0; i < 20; ++i) {
    auto answer = area->GetAvailableSpawnLocation({0.5f, 0.5f, 0.5f}, kWall, 40);
    ASSERT_TRUE(answer);
    const glm::vec3 p = (*answer)[0];
    // The mesh hangs at y = 3 but answers lie at exactly 0, so the height of the area object has
    // no influence.
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, 10.0f);
    EXPECT_GE(p.z, 0.0f);
    EXPECT_LE(p.z, 10.0f);
    EXPECT_EQ((*answer)[1], glm::vec3(0.0f));
  }
}

TEST_F(LocatorTest, AreaWithAnEmptyMaskTakesItsFirstCandidate) {
  AreaLocator* area = Area();
  // The box covers the whole area on layer 0. With a mask of 0 it cannot block anything, so the
  // first draw is the answer.
  Box({5, 0, 5}, {20, 4, 20}, 0);
  const auto expected = Candidates(99, area->GetBoxBounds(), 1);
  engine::Random::InitState(99);
  auto answer = area->GetAvailableSpawnLocation({0.5f, 0.5f, 0.5f}, 0u, 40);
  ASSERT_TRUE(answer);
  ExpectNear((*answer)[0], expected[0]);
}

TEST_F(LocatorTest, FullyCoveredAreaGivesUpAfterTheFirstProbeAndLimitPlusOneRedraws) {
  AreaLocator* area = Area();
  Box({5, 0, 5}, {20, 4, 20});
  const auto draws = Candidates(5, area->GetBoxBounds(), 43);
  engine::Random::InitState(5);
  EXPECT_FALSE(area->GetAvailableSpawnLocation({0.5f, 0.5f, 0.5f}, kWall, 40));
  // 1 + 41 candidates were drawn: the next value is the 43rd candidate's x.
  const engine::Bounds box = area->GetBoxBounds();
  // The state of the generator serves as the draw counter. One probe more or less would shift the
  // sequence, and this value would no longer match.
  EXPECT_EQ(engine::Random::Range(box.min().x, box.max().x), draws[42].x);
}

// A trigger on a masked layer covers the whole area, so the result shows which probes see
// triggers. With a free first candidate, draw 0 is taken even though queries hit triggers. With
// draw 0 blocked by a solid box, the redraw succeeds at draw 1 if queries skip triggers, and every
// redraw fails if they hit them.
TEST_F(LocatorTest, TriggersAreIgnoredByTheFirstProbeOnlyWhenQueriesHitTriggers) {
  AreaLocator* area = Area();
  const auto draws = Candidates(11, area->GetBoxBounds(), 2);
  Box({5, 0, 5}, {20, 4, 20}, 5, true);  // a trigger over the whole area
  struct Case {
    bool blockFirst;  // a solid box on the first candidate
    bool queriesHitTriggers;
    bool found;
    int candidate;  // which draw is answered
  };
  for (Case c : {Case{false, true, true, 0}, Case{true, false, true, 1}, Case{true, true, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "blockFirst " << c.blockFirst << " hitTriggers "
                                    << c.queriesHitTriggers);
    // The box reaches 0.1 from its centre and the body another 0.1, so the seed has to put the
    // second draw at least 0.2 away from the first in x or z. Another seed may break the second
    // case.
    GameObject* solid = c.blockFirst ? Box(draws[0], {0.2f, 4, 0.2f}) : nullptr;
    engine::Physics::SetQueriesHitTriggers(c.queriesHitTriggers);
    engine::Random::InitState(11);
    auto answer = area->GetAvailableSpawnLocation({0.1f, 0.5f, 0.1f}, kWall, 40);
    ASSERT_EQ(bool(answer), c.found);
    if (answer) ExpectNear((*answer)[0], draws[size_t(c.candidate)]);
    if (solid) GameObject::Destroy(solid);
    // A frame passes so that the destroyed box is gone before the next case is probed.
    Frames(1);
  }
}

TEST_F(LocatorTest, AreaBoxHoldsTheOriginEvenWhenTheMeshLiesToOneSide) {
  auto* o = GameObject::Create("Area");
  o->transform().SetPosition({1, 0, 1});
  auto mesh = engine::Primitives::Box();  // a unit box ...
  std::vector<glm::vec3> shifted;
  for (glm::vec3 v : mesh->vertices()) shifted.push_back(v + glm::vec3(5, 0, 0));  // ... 5 to the side
  auto side = std::make_shared<engine::Mesh>();
  side->SetVertices(shifted);
  o->AddComponent<engine::MeshFilter>()->mesh = side;
  auto* area = o->AddComponent<AreaLocator>();

  const engine::Bounds box = area->GetBoxBounds();
  // The shifted mesh alone spans 1 + 5 - 0.5 = 5.5 to 6.5 in x. Including the object's origin
  // moves the lower bound to 1, while y and z already contain the origin and stay as they are.
  ExpectNear(box.min(), {1, -0.5f, 0.5f});  // stretched to the object's origin at x = 1
  ExpectNear(box.max(), {6.5f, 0.5f, 1.5f});
  ASSERT_EQ(area->vertices.size(), 8u);
  ExpectNear(area->vertices[0], {1, 0.5f, 0.5f});      // top face first
  ExpectNear(area->vertices[6], {6.5f, -0.5f, 1.5f});  // bottom face, far corner
  ASSERT_EQ(area->indexes.size(), 12u);
  // The twelve pairs are the edges of the box. This one joins corner 0 of the top face to corner 4
  // of the bottom face.
  EXPECT_EQ(area->indexes[4], (std::array<int, 2>{0, 4}));
  area->GetBoxBounds();
  EXPECT_EQ(area->vertices.size(), 8u);  // refilled, not appended
}

TEST_F(LocatorTest, AreaWithoutAMeshNamesItsObject) {
  auto* area = GameObject::Create("Bare")->AddComponent<AreaLocator>();
  try {
    // Even a mask of 0, which takes the first candidate unprobed, needs the mesh, because the
    // candidate is drawn from its box.
    area->GetAvailableSpawnLocation({1, 1, 1}, 0, 40);
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'Bare' has no mesh"), std::string::npos) << e.what();
  }
}

}  // namespace
