/*
 * Checks the stepping helpers for moving, turning and smoothing, the seeded random points in a
 * disc, and turning an object about a world pivot. Most are plain calls compared within a
 * tolerance, since the results are floats. The pivot test needs a running engine for its objects
 * and so uses the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/core/motion_math.h"
#include "platform/core/random.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// Compares by the distance between the points rather than per axis, and prints both on failure.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_LT(glm::length(a - b), eps) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << ","
                                     << b.z;
}
}  // namespace

TEST(MotionMath, MoveTowardsStepsAndNeverOvershoots) {
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // Only 1 is left and the step is 3, so the result stops at 10 instead of reaching 12.
  EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), {0, 0, 4});
  ExpectNear(MoveTowards(glm::vec3(0, 0, 9), glm::vec3(0, 0, 10), 4.0f), {0, 0, 10});
}

TEST(MotionMath, RotateTowardsTurnsByAtMostTheStepAndKeepsLength) {
  // A forward vector of length 2 turned towards the right by at most 0.5 rad keeps its length.
  glm::vec3 turned = RotateTowards({0, 0, 2}, {1, 0, 0}, 0.5f, 0.0f);
  EXPECT_NEAR(glm::length(turned), 2.0f, 1e-5f);
  EXPECT_NEAR(std::acos(glm::dot(glm::normalize(turned), glm::vec3(0, 0, 1))), 0.5f, 1e-4f);
  EXPECT_GT(turned.x, 0.0f);
  // The directions are about 1.47 rad apart, less than the 3 rad allowed, so the result points
  // exactly along the target but keeps the start's length of 2.
  ExpectNear(RotateTowards({0, 0, 2}, {1, 0, 0.1f}, 3.0f, 0.0f),
             glm::normalize(glm::vec3(1, 0, 0.1f)) * 2.0f);
  // Opposite directions still turn by the step.
  glm::vec3 back = RotateTowards({0, 0, 1}, {0, 0, -1}, 0.25f, 0.0f);
  // Opposite vectors have a zero cross product and so give no turning axis; one has to be chosen
  // for the step to happen at all.
  EXPECT_NEAR(std::acos(glm::dot(back, glm::vec3(0, 0, 1))), 0.25f, 1e-4f);

  glm::quat from(1, 0, 0, 0), to = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The quaternion form takes its step in degrees, whereas the vector form above takes radians.
  glm::quat step = RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(glm::degrees(glm::angle(step)), 30.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(RotateTowards(from, to, 120.0f), to), 1.0f, 1e-6f);
}

TEST(MotionMath, SmoothDampReachesTheTargetWithoutOvershootAndHonoursMaxSpeed) {
  float x = 0, v = 0;
  float previous = 0;
  for (int i = 0; i < 120; ++i) {
    // The velocity is passed by reference and carries over from call to call, so it must outlive
    // the loop body.
    x = SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60);
    EXPECT_LE(x, 10.0f);
    EXPECT_GE(x, previous);
    previous = x;
  }
  EXPECT_NEAR(x, 10.0f, 0.01f);

  glm::vec3 p(0), vel(0);
  for (int i = 0; i < 60; ++i) {
    glm::vec3 next = SmoothDamp(p, glm::vec3(100, 0, 0), vel, 0.1f, 1.0f / 60, 5.0f);
    EXPECT_LE(glm::length(next - p), 5.0f / 60 + 1e-4f);
    p = next;
  }
  // 60 steps of at most 5/60 add up to 5; the tolerance leaves room for the speed building up from
  // zero.
  EXPECT_NEAR(p.x, 5.0f, 0.5f);  // one second at 5 per second
}

TEST(MotionMath, InsideUnitCircleIsSeededAndCoversTheDisc) {
  Random::InitState(7);
  glm::vec2 first = Random::insideUnitCircle();
  float sumX = 0;
  int outer = 0;
  for (int i = 0; i < 4000; ++i) {
    glm::vec2 p = Random::insideUnitCircle();
    EXPECT_LE(glm::length(p), 1.0f);
    sumX += p.x;
    // The circle of radius sqrt(0.5), about 0.707, holds half the disc's area, so about half the
    // points should fall outside it. Radii drawn evenly would put only about 29% there.
    outer += glm::length(p) > std::sqrt(0.5f) ? 1 : 0;
  }
  EXPECT_NEAR(sumX / 4000, 0.0f, 0.05f);
  EXPECT_NEAR(outer / 4000.0f, 0.5f, 0.05f);  // uniform over the area, not over the radius
  Random::InitState(7);
  EXPECT_EQ(Random::insideUnitCircle(), first);
}

class RotateAroundTest : public testing_support::EngineTest {};

// The offset (2, 0, 0) from the pivot turns by 90 degrees about y into (0, 0, -2), and forward
// turns from +z to +x. The parent sits at x = 5, so working in local space by mistake would give
// another result.
TEST_F(RotateAroundTest, MovesAndTurnsAboutAWorldPivot) {
  GameObject* pivotParent = GameObject::Create("Parent");
  pivotParent->transform().SetPosition({5, 0, 0});
  GameObject* o = GameObject::Create("Spinner", &pivotParent->transform());
  o->transform().SetPosition({2, 0, 0});
  o->transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90.0f);
  ExpectNear(o->transform().position(), {0, 0, -2});
  ExpectNear(o->transform().forward(), {1, 0, 0});
}
