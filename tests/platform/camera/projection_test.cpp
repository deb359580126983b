// Camera projection: world to screen and back, for a table of poses, lenses and screen shapes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/ray.h"
#include "platform/core/screen.h"
#include "support/engine_fixture.h"

namespace {

using engine::Camera;
using engine::GameObject;

// The projection depends on the global screen size, which tests change freely; the fixture
// restores it.
class ProjectionTest : public testing_support::EngineTest {
 protected:
  // The screen size is static state that would otherwise carry over into later tests.
  void TearDown() override {
    engine::Screen::Set(1280, 720);
    EngineTest::TearDown();
  }
  // The field of view is vertical and in degrees. The default tag makes the new camera a candidate
  // for the main camera.
  Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, float fov, const char* tag = "MainCamera") {
    GameObject* o = GameObject::Create("Camera");
    o->tag = tag;
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    Camera* c = o->AddComponent<Camera>();
    c->fieldOfView = fov;
    return *c;
  }
};

struct Pose {
  glm::vec3 position, euler;
  float fov;
  int width, height;
};

// Projects each point to the screen, then returns by two routes: the inverse projection and a ray
// through the pixel. Both must meet the starting point.
TEST_F(ProjectionTest, WorldToScreenAndScreenRaysRoundTrip) {
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}, 60, 1280, 720},      {{3, 8, -12}, {25, 10, 0}, 50, 720, 1280},
      {{-5, 2, 30}, {-10, 200, 5}, 90, 800, 800}, {{0, 40, 0}, {89, 0, 0}, 30, 1920, 1080},
      {{1, 1, 1}, {0, -90, 0}, 65, 640, 1136},
  };
  // Points given in camera space (right, up, forward), so that each lies in front of the camera.
  const glm::vec3 local[] = {{0, 0, 5}, {1.5f, -0.7f, 4}, {-3, 2, 20}, {0.2f, 0.1f, 0.5f}, {10, -4, 60}};
  for (const Pose& pose : poses) {
    // The size is set before the camera is used, since the aspect ratio comes from it.
    engine::Screen::Set(pose.width, pose.height);
    Camera& cam = MakeCamera(pose.position, pose.euler, pose.fov);
    const engine::Transform& t = cam.transform();
    for (glm::vec3 l : local) {
      // Builds the world point from the camera's own axes, so the local z is the exact depth
      // expected back.
      glm::vec3 world = t.position() + t.right() * l.x + t.up() * l.y + t.forward() * l.z;
      glm::vec3 screen = cam.WorldToScreenPoint(world);
      SCOPED_TRACE(testing::Message() << "pose fov " << pose.fov << " " << pose.width << "x" << pose.height
                                      << " point " << l.x << "," << l.y << "," << l.z);
      // The screen point's z is the distance along the view direction, not the straight-line
      // distance to the point.
      EXPECT_NEAR(screen.z, l.z, 1e-3f);
      // Right of the camera is right on screen; above it is towards the top (smaller y).
      if (l.x != 0) {
        // A point with zero offset lies on the centre line, where rounding could put it on either
        // side, so it is skipped.
        EXPECT_EQ(screen.x > pose.width * 0.5f, l.x > 0);
      }
      if (l.y != 0) {
        EXPECT_EQ(screen.y<pose.height * 0.5f, l.y> 0);
      }
      glm::vec3 back = cam.ScreenToWorldPoint(screen);
      // The tolerance grows with depth because a small pixel error spreads with distance: 0.0015
      // at depth 0.5, 0.061 at depth 60.
      EXPECT_LT(glm::distance(back, world), 1e-3f * (1 + l.z));
      engine::Ray ray = cam.ScreenPointToRay(glm::vec2(screen));
      glm::vec3 toPoint = world - ray.origin;
      float along = glm::dot(toPoint, ray.direction);
      EXPECT_GT(along, 0.0f);
      // Subtracting the part along the ray leaves the sideways miss. This relies on the direction
      // having unit length.
      EXPECT_LT(glm::length(toPoint - ray.direction * along), 1e-3f * (1 + l.z));
    }
    GameObject::Destroy(&cam.gameObject());
    // Runs a frame after the destroy, before the next pose makes its camera.
    Frames(1);
  }
}

TEST_F(ProjectionTest, KnownPixelsOfAnAxisAlignedCamera) {
  engine::Screen::Set(1000, 500);
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90);
  // Vertical fov 90: at distance 1 the screen spans y in [-1, 1] and x in [-2, 2] (aspect 2).
  EXPECT_EQ(glm::vec2(cam.WorldToScreenPoint({0, 0, 1})), glm::vec2(500, 250));
  // This point is the corner of the visible area at distance 1, so it lands at the right edge and
  // at y 0, the top.
  glm::vec3 topRight = cam.WorldToScreenPoint({2, 1, 1});
  EXPECT_NEAR(topRight.x, 1000, 1e-2);
  EXPECT_NEAR(topRight.y, 0, 1e-2);
  // The opposite corner gives y 1, so viewport y also grows downwards.
  glm::vec3 viewport = cam.WorldToViewportPoint({-2, -1, 1});
  EXPECT_NEAR(viewport.x, 0, 1e-5);
  EXPECT_NEAR(viewport.y, 1, 1e-5);
  EXPECT_NEAR(glm::distance(cam.ViewportToWorldPoint({0.5f, 0.5f, 7}), glm::vec3(0, 0, 7)), 0, 1e-5);
}

TEST_F(ProjectionTest, MainPrefersTheMainCameraTagThenTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = MakeCamera({0, 0, 0}, {0, 0, 0}, 60, "Untagged");
  EXPECT_EQ(Camera::main(), &other);
  // The tagged camera is created second, so its win comes from the tag and not from creation
  // order.
  Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  EXPECT_EQ(Camera::main(), &main);
  // Disabling takes effect at once, with no frame in between, and the untagged camera becomes main
  // again.
  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &other);
}

}  // namespace
