/*
 * Checks which colliders the overlap and ray queries report, in what order and with what hit data.
 * Tests build a small scene from fixture helpers or bare objects, then query it, mostly without
 * running a step first, so the queries must pick up new and moved objects by themselves. Results
 * are usually compared as object names, which makes a failure readable. Positions and radii are
 * chosen so that a hit or miss hangs on one property, such as the layer mask, the trigger setting,
 * the true shape or a rotation.
 */
#include <gtest/gtest.h>

#include <array>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using physics_test::PhysicsTest;

namespace {

using QueryTest = PhysicsTest;

// Keeps the order of the query result, so comparing two name lists also checks the order in which
// colliders were reported.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->name());
  return out;
}

// The global setting is the opposite of the expected answer when the query asks for Collide or
// Ignore, which proves that an explicit request overrides it.
struct TriggerCase {
  QueryTriggerInteraction interaction;
  bool global;
  bool expectTrigger;
};

class OverlapTriggerTest : public PhysicsTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(OverlapTriggerTest, CountsTriggersAsAsked) {
  StaticBox({0, 0, 0}, {1, 1, 1}, 0, false, "Solid");
  // Spans x from 1 to 2, while the sphere below reaches from 0.5 to 1.5, so the zone is overlapped
  // and only its being a trigger can keep it out.
  StaticBox({1.5f, 0, 0}, {1, 1, 1}, 0, true, "Zone");
  StaticBox({0, 0, 1.5f}, {1, 1, 1}, 5, false, "Masked");
  Physics::SetQueriesHitTriggers(GetParam().global);
  // The mask has every bit set but bit 5, which leaves out the layer of the third box.
  auto found = Names(Physics::OverlapSphere({0.5f, 0, 0}, 1.0f, ~(1u << 5), GetParam().interaction));
  std::vector<std::string> expected{"Solid"};
  if (GetParam().expectTrigger) expected.push_back("Zone");
  EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapTriggerTest,
                         testing::Values(TriggerCase{QueryTriggerInteraction::Collide, false, true},
                                         TriggerCase{QueryTriggerInteraction::Ignore, true, false},
                                         TriggerCase{QueryTriggerInteraction::UseGlobal, true, true},
                                         TriggerCase{QueryTriggerInteraction::UseGlobal, false, false}));

// The cube's nearest corner is (1, 1, 1), and its distance from (1.5, 1.5, 1.5) is sqrt(3 * 0.25),
// about 0.866. A radius of 0.8 therefore misses and 0.9 hits, although on each axis even the
// smaller sphere reaches down to 0.7, past the cube's face at 1.
TEST_F(QueryTest, OverlapSphereTestsTheRealShapesNotTheirBounds) {
  StaticBox({0, 0, 0}, {2, 2, 2}, 0, false, "Cube");
  Ball({5, 0, 0}, 0.5f);
  // Near the cube's corner: inside its bounds' reach but outside the box itself.
  EXPECT_TRUE(Physics::OverlapSphere({1.5f, 1.5f, 1.5f}, 0.8f).empty());
  EXPECT_EQ(Names(Physics::OverlapSphere({1.5f, 1.5f, 1.5f}, 0.9f)), std::vector<std::string>{"Cube"});
  // The centres are 0.9 apart and the radii add up to 0.95, so the two spheres overlap by 5 cm.
  EXPECT_EQ(Names(Physics::OverlapSphere({5, 0.9f, 0}, 0.45f)), std::vector<std::string>{"Ball"});
}

// Unrotated, the thin box ends at y = 0.1 and the ball begins at y = 1.0. Turned by 45 degrees
// about z, the long axis runs through the ball's centre, about 1.7 from the origin and so within
// the half length of 2.
TEST_F(QueryTest, OverlapBoxFollowsItsRotation) {
  GameObject* ball = Ball({1.2f, 1.2f, 0}, 0.2f);
  ball->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  const glm::vec3 half(2, 0.1f, 0.1f);
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, half).empty());
  const glm::quat diagonal = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, half, diagonal)), std::vector<std::string>{"Ball"});
}

// All four boxes overlap the query, but the buffer holds two. The return value is the number
// written, not the number of overlaps, so a caller can't tell from it that some were left out.
TEST_F(QueryTest, NonAllocatingOverlapFillsTheBufferInIdOrder) {
  for (int i = 0; i < 4; ++i) StaticBox({float(i) * 0.1f, 0, 0}, {1, 1, 1}, 0, false, "Box");
  std::array<Collider*, 2> buffer{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, buffer), 2);
  EXPECT_LT(buffer[0]->id(), buffer[1]->id());
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 0}, buffer), 2);
}

// No step runs in this test: both the overlap and the ray must see the new position straight after
// the transform is written.
TEST_F(QueryTest, QueriesSeeObjectsMovedThisFrameWithoutAStep) {
  GameObject* box = StaticBox({0, 0, 0}, {1, 1, 1}, 0, false, "Box");
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.5f).size(), 0u);
  box->transform().SetPosition({10, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.5f).size(), 1u);
  EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}).has_value());
}

// Between steps the queries refresh only the bounds that can have moved: each kind of object must
// still be found where it is now, and no longer where it was.
TEST_F(QueryTest, QueriesFindEachKindOfObjectWhereTheLastStepOrAMoveLeftIt) {
  // The sensors are triggers and the queries below pass no interaction of their own, so they
  // depend on this setting to be found.
  Physics::SetQueriesHitTriggers(true);
  // Hangs a trigger sphere 2 m along z from the object. That is far enough for a 0.1 m probe to
  // touch either the object or its sensor, never both, so each can be checked alone.
  auto withTrigger = [](GameObject* o) {
    auto* sensor = GameObject::Create(o->name + "Sensor", &o->transform());
    sensor->transform().SetLocalPosition({0, 0, 2});
    auto* sphere = sensor->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.25f);
    sphere->SetIsTrigger(true);
    return o;
  };
  // The four objects cover a dynamic body, a kinematic body moved by its transform, a kinematic
  // body moved by MovePosition, and a static collider. They stand 20 m apart so that no probe
  // meets a neighbour.
  GameObject* falling = withTrigger(Ball({0, 10, 0}, 0.25f, 0, "Falling"));
  GameObject* carried = withTrigger(Ball({20, 10, 0}, 0.25f, 0, "Carried"));
  Body(carried).SetIsKinematic(true);
  GameObject* pushed = withTrigger(Ball({40, 10, 0}, 0.25f, 0, "Pushed"));
  Body(pushed).SetIsKinematic(true);
  GameObject* wall = StaticBox({60, 10, 0}, {0.5f, 0.5f, 0.5f}, 0, false, "Wall");
  // Two steps let the falling ball drop only about 1 cm, so the probe at its starting point still
  // finds it.
  Steps(2);
  // Queried once after the step, then moved without a step, then queried again.
  EXPECT_EQ(Physics::OverlapSphere({0, 10, 0}, 0.1f).size(), 1u);
  carried->transform().SetPosition({20, 5, 0});
  // This move is carried out by the next step, whereas the transform writes around it take effect
  // at once.
  Body(pushed).MovePosition({40, 5, 0});
  wall->transform().SetPosition({60, 5, 0});
  Steps(40);
  struct Case {
    GameObject* object;
    glm::vec3 was;
  };
  for (const Case& c : {Case{falling, {0, 10, 0}}, Case{carried, {20, 10, 0}}, Case{pushed, {40, 10, 0}},
                        Case{wall, {60, 10, 0}}}) {
    SCOPED_TRACE(c.object->name);
    const glm::vec3 now = c.object->transform().position();
    // Guards the checks below: if an object had hardly moved, the probes at its old and new places
    // would overlap and prove nothing. The falling ball has dropped about 3.5 m by now.
    ASSERT_GT(glm::distance(now, c.was), 1.0f);
    EXPECT_EQ(Names(Physics::OverlapSphere(now, 0.1f)), std::vector<std::string>{c.object->name});
    EXPECT_TRUE(Physics::OverlapSphere(c.was, 0.1f).empty());
    if (c.object == wall) continue;
    // The offset is along world z, which matches the sensor's local offset only because the bodies
    // do not turn.
    EXPECT_EQ(Names(Physics::OverlapSphere(now + glm::vec3(0, 0, 2), 0.1f)),
              std::vector<std::string>{c.object->name + "Sensor"});
    EXPECT_TRUE(Physics::OverlapSphere(c.was + glm::vec3(0, 0, 2), 0.1f).empty());
  }
  // A move between two queries of one frame.
  carried->transform().SetPosition({20, 0, 0});
  // Only the parent was moved, so the query must also refresh colliders on its children.
  EXPECT_EQ(Names(Physics::OverlapSphere({20, 0, 2}, 0.1f)), std::vector<std::string>{"CarriedSensor"});
}

// Along +z the ray meets the trigger curtain at 1.4, the near box at 2.5 and the far ball at 5.5.
TEST_F(QueryTest, RaycastHitsOnlyTheMaskedLayer) {
  StaticBox({0, 0, 3}, {1, 1, 1}, 1, false, "Near");
  GameObject* far = Ball({0, 0, 6}, 0.5f, 2, "Far");
  far->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  StaticBox({0, 0, 1.5f}, {1, 1, 0.2f}, 1, true, "Curtain");

  // The direction has length 2, yet the expected distance is 2.5: distances are in world units,
  // not multiples of the direction's length.
  auto any = Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->collider->name(), "Near");
  EXPECT_NEAR(any->distance, 2.5f, 1e-3f);
  EXPECT_EQ(any->rigidbody, nullptr);

  auto masked = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 2);
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->collider->name(), "Far");
  // A hit on a collider with a body names that body; the static box above gave null.
  EXPECT_EQ(masked->rigidbody, far->GetComponent<engine::Rigidbody>());
  EXPECT_NEAR(masked->distance, 5.5f, 1e-3f);
  EXPECT_NEAR(masked->point.z, 5.5f, 1e-3f);
  EXPECT_NEAR(masked->normal.z, -1.0f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, 1u << 2));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 3));

  // Hits come back nearest first. The curtain was created last but is expected first, so creation
  // order would fail here.
  auto all =
      Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->name(), "Curtain");
  EXPECT_EQ(all[1].collider->name(), "Near");
  EXPECT_EQ(all[2].collider->name(), "Far");
}

TEST_F(QueryTest, RaycastAlongARayPassesDistanceAndMaskThrough) {
  StaticBox({0, 0, 3}, {1, 1, 1}, 1, false, "Near");
  StaticBox({0, 0, 6}, {1, 1, 1}, 2, false, "Far");
  // The length of 4 must not leak into the result: the distance stays 2.5, and GetPoint at that
  // distance gives the hit point.
  const engine::Ray ray({0, 0, 0}, {0, 0, 4});  // Ray keeps its direction unit length

  auto hit = Physics::Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Near");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->point, ray.GetPoint(hit->distance)), 0.0f, 1e-3f);

  // The near face is 2.5 away, beyond this limit.
  EXPECT_FALSE(Physics::Raycast(ray, 2.0f));
  auto masked = Physics::Raycast(ray, 100, 1u << 2);
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->collider->name(), "Far");
  EXPECT_NEAR(masked->distance, 5.5f, 1e-3f);
}

// The body sits on the root, which has no collider; the two spheres on its children form its
// shape. A hit must name the child's collider but the root's body.
TEST_F(QueryTest, RaycastTellsCompoundChildrenApart) {
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  for (int i = 0; i < 2; ++i) {
    GameObject* part = GameObject::Create(i == 0 ? "Left" : "Right", &root->transform());
    part->SetLayer(i == 0 ? 3 : 4);
    part->transform().SetLocalPosition({i == 0 ? -1.0f : 1.0f, 0, 0});
    part->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
  }
  auto left = Physics::Raycast({-1, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(left);
  EXPECT_EQ(left->collider->name(), "Left");
  EXPECT_EQ(left->rigidbody, root->GetComponent<engine::Rigidbody>());
  // The ray still passes through the left sphere, but that child is on layer 3. The mask is tested
  // against each child's own layer, so nothing is hit.
  EXPECT_FALSE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, 100, 1u << 4));
  EXPECT_EQ(Names(Physics::OverlapSphere({1, 0, 0}, 0.1f)), std::vector<std::string>{"Right"});
}

}  // namespace
