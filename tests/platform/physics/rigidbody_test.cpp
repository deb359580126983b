/*
 * Checks how bodies move under gravity, forces, velocities and transform writes, and how object,
 * body and colliders stay in agreement. A typical test builds a scene, changes a body, advances it
 * with Steps and compares positions or velocities with values worked out by hand. Those values
 * rest on a fixed step of 0.02 s, so 50 steps make one second. Transform writes and body calls
 * made between steps are seen by the next step, which then writes the result back to the object.
 * Resting heights use loose tolerances because contacts settle only approximately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "physics_fixture.h"
#include "platform/core/bounds.h"
#include "platform/physics/mesh_collider.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using physics_test::PhysicsTest;

namespace {

using RigidbodyTest = PhysicsTest;

// The ball has a radius of 0.5 and the ground's surface is at y = 0, so it rests with its centre
// at 0.5. Falling 2.5 m takes about 0.7 s of the first 3 s; the further 200 steps give the body
// time to fall asleep.
TEST_F(RigidbodyTest, DroppedBallComesToRestOnTheGroundAndSleeps) {
  Ground();
  GameObject* ball = Ball({0, 3, 0});
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(Body(ball).velocity()), 0.05f);
  EXPECT_NEAR(Body(ball).position().y, ball->transform().position().y, 1e-5f);
  Steps(200);
  EXPECT_TRUE(Body(ball).IsSleeping());
  // Writing a velocity wakes it.
  Body(ball).SetVelocity({1, 0, 0});
  EXPECT_FALSE(Body(ball).IsSleeping());
  Steps(5);
  // At 1 m/s five steps cover at most 0.1 m; half of that is asked for, as friction may slow the
  // ball.
  EXPECT_GT(ball->transform().position().x, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyCarriedByAMovingParentPushesADynamicBox) {
  Ground();
  GameObject* carrier = GameObject::Create("Carrier");
  GameObject* paddle = GameObject::Create("Paddle", &carrier->transform());
  paddle->transform().SetLocalPosition({0, 0.5f, 0});
  paddle->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // The paddle's front face is 0.25 ahead of its centre and the crate's near face starts at x =
  // 1.5, so they meet after 1.25 m, or 25 of the 100 moves.
  paddle->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1, 2});
  GameObject* box = GameObject::Create("Crate");
  box->transform().SetPosition({2, 0.5f, 0});
  box->AddComponent<Rigidbody>()->SetMass(1);
  box->AddComponent<engine::BoxCollider>();
  Steps(10);  // settle
  for (int i = 0; i < 100; ++i) {
    carrier->transform().Translate({0.05f, 0, 0});  // 2.5 m/s
    Steps(1);
  }
  // The paddle moved with its parent, was not pulled down by gravity and swept at its speed.
  EXPECT_NEAR(paddle->transform().position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(paddle->transform().position().y, 0.5f, 1e-4f);
  // Nobody sets this velocity: it comes from the parent's movement, 0.05 m in a step of 0.02 s.
  EXPECT_NEAR(Body(paddle).velocity().x, 2.5f, 0.01f);
  // The crate was pushed ahead of it.
  EXPECT_GT(box->transform().position().x, 5.2f);
  EXPECT_NEAR(box->transform().position().z, 0.0f, 0.3f);
}

struct ForceCase {
  ForceMode mode;
  float expectedVelocity;  // along x after one step, mass 2, force 10 along x
};

class ForceModeTest : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheVelocityOfItsMode) {
  GameObject* o = Ball({0, 10, 0});
  Rigidbody& rb = Body(o);
  rb.SetMass(2);
  rb.SetUseGravity(false);
  Steps(1);
  // The ball has already taken a step, so the velocity read after the next one comes from this
  // call alone.
  rb.AddForce({10, 0, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, GetParam().expectedVelocity, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
  Steps(1);  // a force lasts one step only
  // A force that stayed on would have doubled the velocity by now. The same check shows that no
  // damping eats into it.
  EXPECT_NEAR(rb.velocity().x, GetParam().expectedVelocity, 1e-4f);
}

// Force is divided by mass and multiplied by the step time, giving 0.1. Acceleration leaves out
// the mass (0.2), Impulse leaves out the time (5), and VelocityChange leaves out both (10).
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * 0.02f},
                                         ForceCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                         ForceCase{ForceMode::Impulse, 10.0f / 2},
                                         ForceCase{ForceMode::VelocityChange, 10.0f}));

// After 20 steps the ball has fallen about 0.8 m and moves at nearly 4 m/s. Neither that speed nor
// the impulse given while kinematic may come back when the body is released.
TEST_F(RigidbodyTest, SwitchingKinematicHoldsTheBodyAndReleasesItAtRest) {
  GameObject* o = Ball({0, 10, 0});
  Rigidbody& rb = Body(o);
  Steps(20);
  const float y = o->transform().position().y;
  EXPECT_LT(y, 9.9f);
  rb.SetIsKinematic(true);
  rb.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored
  Steps(20);
  EXPECT_FLOAT_EQ(o->transform().position().y, y);
  rb.SetIsKinematic(false);
  EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
  // Shows that the released body is awake and under gravity again: ten steps from rest drop it
  // about 0.2 m.
  Steps(10);
  EXPECT_LT(o->transform().position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsAnOffCentreHitFromTurningTheBody) {
  for (bool freeze : {false, true}) {
    // Both balls stay in the world until the test ends, so they are placed 10 m apart.
    GameObject* o = Ball({freeze ? 10.0f : 0.0f, 10, 0});
    Rigidbody& rb = Body(o);
    rb.SetUseGravity(false);
    rb.SetFreezeRotation(freeze);
    Steps(1);
    // The impulse along z acts 0.5 m to the side along x, which gives a turning impulse of 2.5
    // about the y axis. Freezing must remove only that part; the push along z remains in both
    // cases.
    rb.AddForceAtPosition({0, 0, 5}, rb.position() + glm::vec3(0.5f, 0, 0), ForceMode::Impulse);
    Steps(5);
    if (freeze)
      EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.0f));
    else
      EXPECT_GT(glm::length(rb.angularVelocity()), 1.0f);
    EXPECT_GT(rb.velocity().z, 1.0f);
  }
}

// A collider belongs to the body above it in the hierarchy, or is static when there is none.
// Adding or disabling the body changes this at once, as attachedRigidbody is checked before
// another step runs.
TEST_F(RigidbodyTest, BodyAddedAndRemovedAtRunTimeTakesAndGivesBackTheColliders) {
  Ground();
  GameObject* root = GameObject::Create("Root");
  root->transform().SetPosition({0, 3, 0});
  GameObject* part = GameObject::Create("Part", &root->transform());
  auto* collider = part->AddComponent<engine::BoxCollider>();
  Steps(5);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(root->transform().position().y, 3.0f);

  auto* rb = root->AddComponent<Rigidbody>();
  EXPECT_EQ(collider->attachedRigidbody(), rb);
  Steps(100);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f);  // the child's box rests on the ground

  rb->SetEnabled(false);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  // Now static: a ball dropped on it rests on top.
  GameObject* ball = Ball({0, 3, 0}, 0.25f);
  Steps(100);
  // The box stayed where it came to rest, with its top at y = 1, and the ball's radius adds 0.25.
  EXPECT_NEAR(ball->transform().position().y, 1.25f, 0.03f);
}

// The body's own object has no collider. The spheres 1 m to either side carry it, so its origin
// rests at their radius, 0.25.
TEST_F(RigidbodyTest, CompoundOfChildCollidersRestsOnBothEnds) {
  Ground();
  GameObject* bar = GameObject::Create("Bar");
  bar->transform().SetPosition({0, 2, 0});
  bar->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = GameObject::Create("End", &bar->transform());
    end->transform().SetLocalPosition({x, 0, 0});
    end->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  }
  Steps(150);
  EXPECT_NEAR(bar->transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(glm::dot(bar->transform().right(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);  // level
}

// The jump of about 50 m must not be read as motion, which would mean some 2500 m/s. The next step
// starts from the new place with the old velocity: 50 + 1 * 0.02 = 50.02.
TEST_F(RigidbodyTest, MovingADynamicBodysObjectTeleportsItKeepingItsVelocity) {
  GameObject* o = Ball({0, 10, 0});
  Rigidbody& rb = Body(o);
  rb.SetUseGravity(false);
  rb.SetVelocity({1, 0, 0});
  Steps(1);
  o->transform().SetPosition({50, 10, 0});
  Steps(1);
  EXPECT_NEAR(o->transform().position().x, 50.02f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

// Unlike a transform write, MovePosition only sets a target. The object stays at 0 until the step
// carries the body there, and the velocity is the distance over the step time, 1 / 0.02 = 50 m/s.
TEST_F(RigidbodyTest, MovePositionSweepsAKinematicBodyAndTheObjectFollowsAfterTheStep) {
  GameObject* o = Ball({0, 1, 0});
  Rigidbody& rb = Body(o);
  rb.SetIsKinematic(true);
  Steps(1);
  rb.MovePosition({1, 1, 0});
  EXPECT_FLOAT_EQ(o->transform().position().x, 0.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(o->transform().position().x, 1.0f);
  EXPECT_NEAR(rb.velocity().x, 1.0f / 0.02f, 0.01f);
}

}  // namespace

namespace {

class DetectionModeTest : public PhysicsTest, public testing::WithParamInterface<bool> {};

// The wall fills z from 4.95 to 5.05. In steps of 1.2 m the ball stands at 4.8, its front at 4.91,
// and then at 6.0, so it never overlaps the wall at the end of a step. A larger radius or another
// speed could make discrete detection hit too and defeat the test.
TEST_P(DetectionModeTest, OnlyContinuousDetectionStopsAFastShotAtAThinWall) {
  const bool continuous = GetParam();
  StaticBox({0, 1, 5}, {4, 4, 0.1f}, 0, false, "Wall");
  GameObject* ball = Ball({0, 1, 0}, 0.11f);
  Rigidbody& rb = Body(ball);
  rb.SetUseGravity(false);
  rb.SetCollisionDetectionMode(continuous ? engine::CollisionDetectionMode::Continuous
                                          : engine::CollisionDetectionMode::Discrete);
  rb.SetVelocity({0, 0, 60});  // 1.2 m per step
  Steps(20);
  if (continuous)
    EXPECT_LT(ball->transform().position().z, 5.0f);
  else
    EXPECT_GT(ball->transform().position().z, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, DetectionModeTest, testing::Values(false, true));

TEST_F(RigidbodyTest, TriangleMeshGroundCarriesABallAndAnswersRays) {
  GameObject* floor = GameObject::Create("Floor");
  auto* mesh = floor->AddComponent<engine::MeshCollider>();
  // Two triangles form a 10 m square at y = 0. Their corners are ordered so that the right-hand
  // normal points up, towards the ball.
  mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  // Turning about y after the mesh is set leaves the surface at height 0, and both the ball and
  // the ray stay well inside the square.
  floor->transform().SetRotation(engine::Transform::Euler({0, 30, 0}));
  GameObject* ball = Ball({1, 2, 1});
  Steps(120);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
  auto hit = engine::Physics::Raycast({-2, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, mesh);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
  // Accepts a normal pointing either way along y, so the test does not fix which side of a
  // triangle is reported.
  EXPECT_NEAR(std::fabs(hit->normal.y), 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityIsSettableAndBodiesCanOptOut) {
  // Read before anything is set here, so it needs the default gravity to be in force when the test
  // starts.
  EXPECT_EQ(engine::Physics::gravity(), glm::vec3(0, -9.81f, 0));
  GameObject* a = Ball({0, 0, 0});
  GameObject* b = Ball({5, 0, 0});
  Body(b).SetUseGravity(false);
  // Replaces the whole vector, so the downward pull is gone as well: after 1 s the first ball
  // moves at 5 m/s along z and not at all along y.
  engine::Physics::SetGravity({0, 0, 5});
  Steps(50);  // 1 s
  EXPECT_NEAR(Body(a).velocity().z, 5.0f, 0.05f);
  EXPECT_NEAR(Body(a).velocity().y, 0.0f, 1e-5f);
  EXPECT_EQ(Body(b).velocity(), glm::vec3(0.0f));
}

// Bounds are in world space: position (1, 2, 3) plus the box centre (0, 1, 0) gives (1, 3, 3), and
// the extents are half the size. No step runs, so both reads must reflect the transform as it
// stands.
TEST_F(RigidbodyTest, ColliderBoundsFollowTheBodyAndItsCentre) {
  GameObject* o = GameObject::Create("Crate");
  o->transform().SetPosition({1, 2, 3});
  o->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize({2, 4, 6});
  box->SetCenter({0, 1, 0});
  engine::Bounds bounds = box->bounds();
  EXPECT_NEAR(glm::distance(bounds.center, glm::vec3(1, 3, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(bounds.extents, glm::vec3(1, 2, 3)), 0.0f, 1e-3f);
  o->transform().SetPosition({11, 2, 3});
  EXPECT_NEAR(box->bounds().center.x, 11.0f, 1e-4f);
}

}  // namespace
