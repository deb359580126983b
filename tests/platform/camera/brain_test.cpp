// The brain: which virtual camera is live, blends, the framing body and composer, timeline cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_tweens.h"
#include "platform/camera/timeline.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class BrainTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* o = GameObject::Create("Main Camera");
    o->tag = "MainCamera";
    camera = o->AddComponent<Camera>();
    brain = o->AddComponent<CameraBrain>();
    brain->defaultBlend = {BlendStyle::Cut, 0};
  }
  // A virtual camera that holds its own pose (no body, no aim).
  VirtualCamera* Fixed(const char* name, int priority, glm::vec3 position, float fov = 60) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* v = o->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->bodyMode = BodyMode::None;
    v->aimMode = AimMode::None;
    v->lens.fieldOfView = fov;
    return v;
  }
  glm::vec3 CameraPosition() const { return camera->transform().position(); }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(BrainTest, HighestPriorityIsLiveAndTheLatestActivatedWinsATie) {
  VirtualCamera* low = Fixed("low", 5, {1, 0, 0});
  VirtualCamera* a = Fixed("a", 20, {2, 0, 0});
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_EQ(CameraPosition(), glm::vec3(2, 0, 0));

  VirtualCamera* b = Fixed("b", 20, {3, 0, 0});
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);  // same priority, activated later

  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);  // re-activated: now the most recent of the two
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);

  b->Prioritize();
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);

  a->gameObject().SetActive(false);
  b->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), low);
  EXPECT_EQ(CameraPosition(), glm::vec3(1, 0, 0));
  low->priority = -1;  // alone, a camera is live whatever its priority
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), low);
}

TEST_F(BrainTest, ABlendEasesFromTheOldPoseAndReachesTheNewOneAtItsDuration) {
  Fixed("from", 10, {0, 0, 0}, 40);
  Frames(1);  // the first live camera is cut to
  brain->defaultBlend = {BlendStyle::Linear, 1.0f};
  Fixed("to", 20, {10, 0, 0}, 80);
  const float dt = 0.1f;
  Frames(1, dt);  // the switch: blend weight 0
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-4f);
  Frames(5, dt);
  EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
  Frames(4, dt);
  EXPECT_TRUE(brain->IsBlending());
  Frames(1, dt);  // one second after the switch
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-5f);
  EXPECT_NEAR(camera->fieldOfView, 80.0f, 1e-5f);

  // Ease in-out: slow at both ends, half way at half time.
  CameraBlend ease{BlendStyle::EaseInOut, 2.0f};
  EXPECT_LT(ease.Weight(0.2f), 0.1f);
  EXPECT_NEAR(ease.Weight(1.0f), 0.5f, 1e-6f);
  EXPECT_EQ(ease.Weight(2.0f), 1.0f);
}

TEST_F(BrainTest, FramingBodyPlacesTheCameraAtOffsetAndDistance) {
  GameObject* target = GameObject::Create("target");
  target->transform().SetPosition({1, 0, 5});
  GameObject* o = GameObject::Create("vcam");
  o->transform().SetEulerAngles({30, 20, 0});
  auto* v = o->AddComponent<VirtualCamera>();
  v->aimMode = AimMode::None;
  v->SetFollow(&target->transform());
  v->body.trackedObjectOffset = {0, 1, 0};
  v->body.cameraDistance = 10;
  v->body.xDamping = v->body.yDamping = v->body.zDamping = 0;
  Frames(1);
  glm::vec3 forward = Transform::Euler({30, 20, 0}) * glm::vec3(0, 0, 1);
  glm::vec3 expected = glm::vec3(1, 1, 5) - forward * 10.0f;
  EXPECT_LT(glm::distance(CameraPosition(), expected), 1e-4f);

  // With damping the camera covers part of the way when the target moves, and 99 % in the damping time.
  v->body.xDamping = v->body.yDamping = v->body.zDamping = 1.0f;
  target->transform().SetPosition({1, 0, 15});
  Frames(1, 0.1f);
  float moved = glm::distance(CameraPosition(), expected);
  EXPECT_GT(moved, 0.5f);
  EXPECT_LT(moved, 9.0f);
  Frames(9, 0.1f);
  EXPECT_LT(glm::distance(CameraPosition(), expected + glm::vec3(0, 0, 10)), 0.11f);
}

TEST_F(BrainTest, OnTheCameraObjectARotationSetFromOutsideSwingsTheFramingBody) {
  // The play camera of a rig: the virtual camera sits on the main camera's own object, and game code
  // (a tween) turns that object; the body orbits the target with it, the composer keeps it framed.
  GameObject* target = GameObject::Create("target");
  target->transform().SetPosition({0, 0, 10});
  auto* v = camera->gameObject().AddComponent<VirtualCamera>();
  v->SetFollow(&target->transform());
  v->SetLookAt(&target->transform());
  v->body.cameraDistance = 4;
  v->body.xDamping = v->body.yDamping = v->body.zDamping = 0;
  v->composer.horizontalDamping = v->composer.verticalDamping = 0;
  Frames(1);
  EXPECT_LT(glm::distance(CameraPosition(), glm::vec3(0, 0, 6)), 1e-4f);
  for (float yaw : {-5.0f, -10.0f, -13.71f}) {
    camera->transform().SetLocalEulerAngles({0, yaw, 0});
    Frames(1);
    glm::vec3 expected = glm::vec3(0, 0, 10) - Transform::Euler({0, yaw, 0}) * glm::vec3(0, 0, 4);
    EXPECT_LT(glm::distance(CameraPosition(), expected), 1e-3f) << yaw;
  }
  Frames(10);  // left alone, it stays
  glm::vec3 expected = glm::vec3(0, 0, 10) - Transform::Euler({0, -13.71f, 0}) * glm::vec3(0, 0, 4);
  EXPECT_LT(glm::distance(CameraPosition(), expected), 1e-3f);
}

TEST_F(BrainTest, ComposerKeepsTheLookAtTargetAtItsScreenPosition) {
  GameObject* target = GameObject::Create("target");
  target->transform().SetPosition({4, 1, 20});
  GameObject* o = GameObject::Create("vcam");
  o->transform().SetPosition({0, 5, 0});
  auto* v = o->AddComponent<VirtualCamera>();
  v->bodyMode = BodyMode::None;
  v->SetLookAt(&target->transform());
  v->composer.screenX = 0.3f;
  v->composer.screenY = 0.6f;
  v->composer.horizontalDamping = v->composer.verticalDamping = 0;
  camera->SetAspect(16.0f / 9.0f);
  Frames(1);
  glm::vec3 viewport = camera->WorldToViewportPoint(target->transform().position());
  EXPECT_NEAR(viewport.x, 0.3f, 2e-3f);
  EXPECT_NEAR(viewport.y, 0.6f, 2e-3f);
  EXPECT_GT(viewport.z, 0.0f);
  // Level horizon: no roll.
  EXPECT_NEAR(camera->transform().right().y, 0.0f, 1e-4f);

  // With a framing body following the same target the view holds still, though body and composer
  // frame different points: the camera does not keep turning frame after frame.
  v->bodyMode = BodyMode::FramingBody;
  v->SetFollow(&target->transform());
  v->body.screenY = 0.5f;
  v->body.trackedObjectOffset = {0, 0.5f, 0};
  v->body.xDamping = v->body.yDamping = v->body.zDamping = 0;
  Frames(1);
  glm::quat settled = camera->transform().rotation();
  Frames(60);
  EXPECT_GT(std::abs(glm::dot(settled, camera->transform().rotation())), 0.99999f);
  viewport = camera->WorldToViewportPoint(target->transform().position());
  EXPECT_NEAR(viewport.x, 0.3f, 2e-3f);
  EXPECT_NEAR(viewport.y, 0.6f, 2e-3f);
}

// On a view narrower than the lens's fitAspect the lens keeps its share of the horizontal field
// (0: none, the sides are cut; 1: all of it), and wider views are left alone.
TEST_F(BrainTest, ANarrowViewWidensTheLensByItsHorizontalFit) {
  const float landscapeHalfWidth = std::tan(glm::radians(20.0f)) * 16.0f / 9.0f;  // 40 degrees at 16:9
  struct Case {
    float fit, aspect, expectedHalfWidth;
  };
  const float portrait = 9.0f / 16.0f;
  for (const Case& c :
       {Case{0.0f, portrait, std::tan(glm::radians(20.0f)) * portrait},
        Case{1.0f, portrait, landscapeHalfWidth},
        // halfway: the geometric mean of keeping the vertical and the horizontal
        Case{0.5f, portrait, std::sqrt(landscapeHalfWidth * std::tan(glm::radians(20.0f)) * portrait)},
        Case{1.0f, 2.0f, std::tan(glm::radians(20.0f)) * 2.0f}}) {
    LensSettings lens;
    lens.fieldOfView = 40.0f;
    lens.horizontalFit = c.fit;
    const float vertical = lens.FieldOfViewFor(c.aspect);
    const float halfWidth = std::tan(glm::radians(vertical) * 0.5f) * c.aspect;
    EXPECT_NEAR(halfWidth, c.expectedHalfWidth, 1e-4f) << "fit " << c.fit << " aspect " << c.aspect;
  }
}

// A portrait view uses the stages' portrait screen points; the brain gives the camera the widened
// lens, and a landscape view keeps the usual points and lens.
TEST_F(BrainTest, APortraitViewFramesAtThePortraitPointsWithTheWidenedLens) {
  GameObject* target = GameObject::Create("target");
  target->transform().SetPosition({2, 0, 10});
  GameObject* o = GameObject::Create("vcam");
  o->transform().SetEulerAngles({20, 0, 0});
  auto* v = o->AddComponent<VirtualCamera>();
  v->SetFollow(&target->transform());
  v->SetLookAt(&target->transform());
  v->lens.fieldOfView = 40.0f;
  v->lens.horizontalFit = 0.6f;
  v->body.cameraDistance = 20.0f;
  v->body.xDamping = v->body.yDamping = v->body.zDamping = 0;
  v->composer.horizontalDamping = v->composer.verticalDamping = 0;
  v->body.screenY = v->composer.screenY = 0.62f;
  v->body.portrait = v->composer.portrait = PortraitScreen{true, 0.5f, 0.8f};
  for (float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
    camera->SetAspect(aspect);
    Frames(2);
    const glm::vec3 viewport = camera->WorldToViewportPoint(target->transform().position());
    const bool portrait = aspect < 1.0f;
    EXPECT_NEAR(viewport.x, 0.5f, 2e-3f);
    EXPECT_NEAR(viewport.y, portrait ? 0.8f : 0.62f, 2e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, v->lens.FieldOfViewFor(aspect));
    EXPECT_EQ(camera->fieldOfView > 40.5f, portrait);
  }
}

TEST_F(BrainTest, TimelineCameraClipsCutOverPriorities) {
  VirtualCamera* play = Fixed("play", 50, {0, 0, 0});
  VirtualCamera* replay1 = Fixed("replay1", 1, {1, 0, 0});
  VirtualCamera* replay2 = Fixed("replay2", 1, {2, 0, 0});
  auto asset = std::make_shared<TimelineAsset>();
  asset->tracks.push_back({"Markers", TrackKind::Markers, {}});
  TimelineTrack cameras{"Cameras", TrackKind::Camera, {}};
  TimelineClip c1, c2;
  c1.start = 0;
  c1.duration = 0.5;
  c1.camera = replay1;
  c2.start = 0.5;
  c2.duration = 0.5;
  c2.camera = replay2;
  cameras.clips = {c1, c2};
  asset->tracks.push_back(cameras);

  GameObject* director = GameObject::Create("director");
  director->SetActive(false);
  auto* player = director->AddComponent<TimelinePlayer>();
  player->playableAsset = asset;
  player->wrapMode = WrapMode::None;
  player->SetGenericBinding(asset->outputs()[1], brain);
  Frames(1, 0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), play);

  director->SetActive(true);  // plays on awake
  Frames(1, 0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), replay1);
  Frames(5, 0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), replay2);
  Frames(5, 0.1f);  // past the end: stopped, priorities again
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(brain->ActiveVirtualCamera(), play);
}

// The rig's strike zoom: lens, framing offset and distance tweened on the play virtual camera in
// real time reach the main camera while the game runs in slow motion.
TEST_F(BrainTest, TweensOfTheLiveVirtualCameraZoomTheCameraInRealTimeDuringSlowMotion) {
  GameObject* target = GameObject::Create("target");
  target->transform().SetPosition({0, 0, 10});
  auto* v = camera->gameObject().AddComponent<VirtualCamera>();
  v->lens.fieldOfView = 40;
  v->SetFollow(&target->transform());
  v->aimMode = AimMode::None;
  v->body.cameraDistance = 20;
  v->body.xDamping = v->body.yDamping = v->body.zDamping = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

  Time::SetTimeScale(0.07f);
  CameraTweens::FieldOfView(*v, 65, 1)->SetRealTime();
  CameraTweens::FramingOffset(*v, {1.32f, 0.52f, -0.48f}, 1)->SetRealTime();
  CameraTweens::CameraDistance(*v, 3.4f, 1)->SetRealTime();
  Frames(30);
  EXPECT_GT(camera->fieldOfView, 40);
  EXPECT_LT(camera->fieldOfView, 65);
  Frames(32);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 65);
  glm::vec3 expected = glm::vec3(1.32f, 0.52f, 10 - 0.48f) - glm::vec3(0, 0, 3.4f);
  EXPECT_LT(glm::distance(CameraPosition(), expected), 1e-4f);
  Time::SetTimeScale(1);
}

// A shake on the brain survives the brain's own writes, stays in the camera's right/up plane, fades
// in its last quarter and leaves no trace, also with the virtual camera on the camera's own object
// (which reads its pose back every update).
TEST_F(BrainTest, AShakeOffsetsTheViewAlongTheCameraAxesFadesAndLeavesNoTrace) {
  camera->transform().SetPositionAndRotation({5, 2, 0}, Transform::Euler({0, 90, 0}));
  auto* v = camera->gameObject().AddComponent<VirtualCamera>();
  v->bodyMode = BodyMode::None;
  v->aimMode = AimMode::None;
  Frames(1);
  const glm::vec3 rest = CameraPosition();
  const glm::vec3 forward = camera->transform().rotation() * glm::vec3(0, 0, 1);

  brain->Shake({.duration = 0.3f, .magnitude = 0.1f});
  float largest = 0, largestInFade = 0;
  int frame = 0;
  while (brain->IsShaking()) {
    Frames(1);
    ++frame;
    const glm::vec3 offset = CameraPosition() - rest;
    EXPECT_NEAR(glm::dot(offset, forward), 0, 1e-5f);
    EXPECT_LE(std::max(std::abs(offset.y), glm::length(offset - glm::vec3(0, offset.y, 0))), 0.1f + 1e-5f);
    const float elapsed = float(frame) * kFrame;
    if (elapsed < 0.225f) largest = std::max(largest, glm::length(offset));
    if (elapsed > 0.27f && brain->IsShaking()) {
      const float bound = (1 - (elapsed / 0.3f - 0.75f) / 0.25f) * 0.1f * std::sqrt(2.0f);
      EXPECT_LE(glm::length(offset), bound + 1e-5f) << elapsed;
      largestInFade = std::max(largestInFade, glm::length(offset));
    }
    ASSERT_LT(frame, 30);
  }
  EXPECT_GT(largest, 0.05f);
  EXPECT_EQ(frame, 18);  // 0.3 s
  EXPECT_LT(glm::distance(CameraPosition(), rest), 1e-5f);
  Frames(5);
  EXPECT_LT(glm::distance(CameraPosition(), rest), 1e-5f);
}

}  // namespace
