/*
 * Checks that physics components can be built from scene files and that bad field values are
 * refused. A test writes a scene into the assets folder, loads it by its short name, and then
 * reads the components back or inspects the error. The first test also steps the world, so the
 * values are shown to reach the simulation and not just the getters.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/component_registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/ragdoll_puppet.h"

using engine::GameObject;
using physics_test::PhysicsTest;

namespace {

class PhysicsComponentsTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Has to come before a scene is loaded, since the "type" strings in the file are looked up
    // among the registered components.
    engine::RegisterPhysicsComponents(engine().registry());
    engine().scenes().SetBuildList({"Scenes/P.scene", "Scenes/Bad.scene"});
  }
};

TEST_F(PhysicsComponentsTest, SceneFileBuildsBodiesAndCollidersWithTheirFields) {
  // The puppet's bone refers to id 6, which appears later in the text as a child of the same
  // object, so references cannot be resolved while reading straight through.
  WriteAsset("Scenes/P.scene", R"({"objects": [
    {"id": 1, "name": "Ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"id": 2, "name": "Ball", "layer": 18, "position": [0, 2, 0], "components": [
      {"type": "Rigidbody", "mass": 0.45, "drag": 0.1, "useGravity": true, "collisionDetectionMode": 1},
      {"type": "SphereCollider", "radius": 0.11, "center": [0, 0, 0]}]},
    {"id": 3, "name": "Goal", "tag": "NetGoal", "components": [
      {"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": 0, "isTrigger": true}]},
    {"id": 4, "name": "Wedge", "position": [5, 0, 0], "components": [
      {"type": "MeshCollider", "convex": true, "vertices": [0,0,0, 1,0,0, 0,1,0, 0,0,1]}]},
    {"id": 5, "name": "Body", "components": [{"type": "RagdollPuppet", "muscleLayer": 12,
      "muscles": [{"bone": {"ref": 6}, "group": 0, "radius": 0.1, "length": 0.4}]}],
     "children": [{"id": 6, "name": "Hip", "position": [10, 1, 0]}]}
  ]})");
  engine().scenes().LoadSceneNow("P");
  GameObject* ball = GameObject::Find("Ball");
  ASSERT_NE(ball, nullptr);
  auto* rb = ball->GetComponent<engine::Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass(), 0.45f);
  EXPECT_EQ(rb->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
  EXPECT_FLOAT_EQ(ball->GetComponent<engine::SphereCollider>()->radius(), 0.11f);
  auto* goal = GameObject::Find("Goal")->GetComponent<engine::CapsuleCollider>();
  EXPECT_TRUE(goal->isTrigger());
  EXPECT_EQ(goal->direction(), 0);
  // Twelve numbers in the file, three per vertex, make four.
  EXPECT_EQ(GameObject::Find("Wedge")->GetComponent<engine::MeshCollider>()->vertices().size(), 4u);
  auto* puppet = GameObject::Find("Body")->GetComponent<engine::RagdollPuppet>();
  ASSERT_EQ(puppet->muscleCount(), 1);
  EXPECT_EQ(puppet->GetMuscle(0).object->layer(), 12);
  Steps(100);
  // The ground's top is at -0.5 + 0.5 = 0, so the ball rests at its own radius.
  EXPECT_NEAR(ball->transform().position().y, 0.11f, 0.02f);
  // Relative to the wedge the point is (0.2, 0.2, 0.2), and its sum of 0.6 is below 1, inside the
  // sloped face. The ground also lies under this spot, but its top is at 0 and the query sphere
  // reaches down to just 0.1. Mask 1u selects layer 0.
  EXPECT_EQ(engine::Physics::OverlapSphere({5.2f, 0.2f, 0.2f}, 0.1f, 1u).size(), 1u);  // inside the wedge
}

TEST_F(PhysicsComponentsTest, BadFieldValuesNameTheFileAndField) {
  struct Case {
    const char* component;
    const char* expected;
  } cases[] = {
      {R"({"type": "Rigidbody", "mass": -1})", "field 'mass': must be greater than 0"},
      {R"({"type": "CapsuleCollider", "direction": 3})", "field 'direction'"},
      {R"({"type": "MeshCollider", "vertices": [0, 0]})", "field 'vertices'"},
      {R"({"type": "SphereCollider", "radius": -0.5})", "field 'radius': must not be negative"},
  };
  for (const Case& c : cases) {
    // The same file is overwritten for each case, so loading must read it again every time.
    WriteAsset("Scenes/Bad.scene",
               std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}");
    try {
      engine().scenes().LoadSceneNow("Bad");
      ADD_FAILURE() << "no error for " << c.component;
    } catch (const engine::SceneError& e) {
      // The message must name both the scene file and the field, so that a bad value can be found
      // in the data.
      EXPECT_NE(std::string(e.what()).find("Bad.scene"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
