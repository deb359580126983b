// The camera rig: activation on the first footballer, the target on the centre line at the rearmost
// footballer's depth, the strike target and side, the strike zoom on the play virtual camera in
// real time, and the broadcast gears after a goal.
#include <gtest/gtest.h>

#include "game/camera/camera_controller.h"
#include "game/camera/camera_gear.h"
#include "game/camera/cameras_gear_controller.h"
#include "game/input/input_manager.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "game/soccer/soccer_fixture.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"
#include "support/engine_fixture.h"

namespace {

using game::CameraController;
using testing_support::FakeBall;

// Wires a rig from real components: the managers are bound first, then the camera with its brain,
// the play virtual camera, and last the rig, which needs all of them. Each test starts one frame
// after the rig became active, with no footballer registered.
class CameraRigTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    players = engine::GameObject::Create("PlayersManager")->AddComponent<game::PlayersManager>();
    hub = engine::GameObject::Create("InputManager")->AddComponent<game::InputManager>();
    rules = engine::GameObject::Create("SoccerController")->AddComponent<game::SoccerController>();
    engine().rootContainer().BindInstance(players);
    engine().rootContainer().BindInstance(hub);
    engine().rootContainer().BindInstance(rules);

    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<engine::Camera>();
    brain = cameraObject->AddComponent<engine::CameraBrain>();
    auto* mount = engine::GameObject::Create("PlayCameraMount");
    // The pitch sits on the parent, so the play camera's local rotation starts free of it. The
    // zoom test can then compare the local rotation with a pure yaw.
    mount->transform().SetEulerAngles({18, 0, 0});
    play =
        engine::GameObject::Create("PlayCamera", &mount->transform())->AddComponent<engine::VirtualCamera>();
    play->body.trackedObjectOffset = {0, 1, 0};
    // Start values well away from the end of the strike zoom (distance 20 against 3.4, field of
    // view 40 against 65), so a zoom that did not run cannot pass.
    play->body.cameraDistance = 20.0f;
    play->lens.fieldOfView = 40.0f;
    play->aimMode = engine::AimMode::None;  // the object keeps the rotation it is turned to
    sceneTarget = engine::GameObject::Create("SceneTarget");
    // A follow target given beforehand, by which a test can tell whether the rig has taken over
    // the play camera yet.
    play->SetFollow(&sceneTarget->transform());

    auto* rigObject = engine::GameObject::Create("CameraRig");
    // Kept inactive while the fields are filled, so that the component does not start up with null
    // cameras or without a target.
    rigObject->SetActive(false);
    rig = rigObject->AddComponent<CameraController>();
    rig->Camera = camera;
    rig->_virtualCamera = play;
    rig->cameraTarget = engine::GameObject::Create("CameraTarget", &rigObject->transform());
    rigObject->SetActive(true);
    Frames(1);
  }
  // Creates a footballer and registers it with the players manager. The registration is what wakes
  // the rig; a character from MakeCharacter alone, like the shooter in the broadcast test, is not
  // announced to it.
  testing_support::FakeCharacter* Footballer(glm::vec3 at) {
    auto* f = testing_support::MakeCharacter("Footballer", at);
    players->RegisterPlayer(f);
    return f;
  }
  glm::vec3 Target() const { return rig->cameraTarget->transform().position(); }

  game::PlayersManager* players = nullptr;
  game::InputManager* hub = nullptr;
  game::SoccerController* rules = nullptr;
  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::VirtualCamera* play = nullptr;
  engine::GameObject* sceneTarget = nullptr;
  CameraController* rig = nullptr;
};

TEST_F(CameraRigTest, IdleUntilTheFirstFootballerThenFollowsTheRearmostOnTheCentreLine) {
  Frames(5);
  EXPECT_FALSE(rig->enable);
  EXPECT_EQ(play->follow(), &sceneTarget->transform());

  Footballer({4, 0, 20});
  // Off the centre line and half a metre up, so that a target copying this footballer's x or y,
  // and not just its depth, would fail the comparison below.
  Footballer({-6, 0.5f, 12});
  Frames(1);
  Footballer({1, 0, 15});
  Frames(1);
  EXPECT_TRUE(rig->enable);
  EXPECT_EQ(play->follow(), &rig->cameraTarget->transform());
  EXPECT_EQ(hub->EmitVector.ListenerCount(), 1);  // several registrations activate the rig once
  // Rearmost means the smallest z: of 20, 12 and 15 it is 12. The x and y stay 0 and are not
  // averaged over the footballers.
  EXPECT_EQ(Target(), glm::vec3(0, 0, 12));

  hub->EmitVector.Invoke({0.3f, -0.2f});
  EXPECT_EQ(rig->moveVector, glm::vec2(0.3f, -0.2f));
}

TEST_F(CameraRigTest, TheStrikeTargetSitsOnTheShooterPulledTowardsTheCentreLine) {
  struct Case {
    // The rows show a pull of 2 towards the centre: 3 becomes 1. It is no clamp to 1, because 1.5
    // stays 1.5; the pull sets in somewhere between these two distances.
    float shooterX;
    float sideBefore;
    float side;
    float targetX;
  };
  const Case cases[] = {
      {-3.0f, 1.0f, -1.0f, -1.0f},
      {3.0f, -1.0f, 1.0f, 1.0f},
      {0.5f, 1.0f, 1.0f, 0.5f},  // near the centre line: side kept
      {-1.5f, -1.0f, -1.0f, -1.5f},
  };
  for (const Case& c : cases) {
    // In the first two rows the side starts opposite to the expected one, so the switch is seen.
    // In the third it starts at 1 and must survive a shooter at 0.5.
    rig->side = c.sideBefore;
    rig->SetStrikeTarget({c.shooterX, 0, 22});
    EXPECT_EQ(rig->side, c.side) << c.shooterX;
    EXPECT_EQ(Target(), glm::vec3(c.targetX, 0, 22)) << c.shooterX;
  }
  // The per-frame follow leaves an overridden target alone.
  Footballer({0, 0, 5});
  // The new footballer at z 5 would draw the target to (0, 0, 5) if the follow still ran. The
  // target must stay where the last row of the table put it.
  Frames(2);
  EXPECT_TRUE(rig->overrideTarget);
  EXPECT_EQ(Target(), glm::vec3(-1.5f, 0, 22));
}

TEST_F(CameraRigTest, TheStrikeZoomCompletesInOneSecondOfRealTimeDuringSlowMotion) {
  // A shooter at x = -3 selects side -1, as the table above shows, and this must happen before
  // ZoomIn starts. The offset expected below belongs to this side.
  rig->SetStrikeTarget({-3, 0, 22});
  engine::Time::SetTimeScale(0.07f);
  rig->ZoomIn();
  // 61 frames are just over one second of real time but only about 0.07 s of scaled time. A zoom
  // driven by scaled time would have barely begun here.
  Frames(61);
  EXPECT_NEAR(glm::distance(play->body.trackedObjectOffset, glm::vec3(-1.32f, 0.52f, -0.48f)), 0.0f, 1e-4f);
  EXPECT_NEAR(play->body.cameraDistance, 3.4f, 1e-4f);
  EXPECT_NEAR(play->lens.fieldOfView, 65.0f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 65.0f, 1e-3f);  // the brain shows the zoom through the camera
  const glm::quat yaw = engine::Transform::Euler({0, 13.71f, 0});
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(play->transform().localRotation(), yaw)), 1.0f, 1e-6f);
}

TEST_F(CameraRigTest, JitteringShakesThroughTheBrainOnce) {
  rig->CameraJittering();
  // Checked before any frame has run: the call itself raises the flag, and the frames afterwards
  // let it fall again.
  EXPECT_TRUE(rig->isShake());
  Frames(30);  // 0.5 s: the 0.3 s shake is over
  EXPECT_FALSE(rig->isShake());
}

TEST_F(CameraRigTest, AfterAGoalTheBroadcastGearsTakeTurnsAboveTheShooter) {
  auto* controllerObject = engine::GameObject::Create("Broadcast");
  // Inactive until the target and both gears are in place, so the controller's start-up finds the
  // complete list when it fills shuffledArray.
  controllerObject->SetActive(false);
  auto* broadcast = controllerObject->AddComponent<game::CamerasGearController>();
  broadcast->target = engine::GameObject::Create("BroadcastTarget");
  for (int n = 0; n < 2; ++n) {
    auto* gearObject = engine::GameObject::Create("Gear", &controllerObject->transform());
    auto* gear = gearObject->AddComponent<game::CameraGear>();
    auto* cam = engine::GameObject::Create("Cam", &gearObject->transform());
    // The play camera keeps the priority it was created with; 20 lets a gear's camera win the
    // brain as soon as its gear is active, which the test checks after the goal.
    cam->AddComponent<engine::VirtualCamera>()->priority = 20;
    gear->_broadcastingCameras.push_back(cam->AddComponent<game::BroadcastingCamera>());
    // Each gear is switched off by its own flag, not just through its parent, so activating the
    // controller's object leaves it off and activeSelf later tells which gear was chosen.
    gearObject->SetActive(false);
    broadcast->_cameraGears.push_back(gear);
  }
  controllerObject->SetActive(true);
  Frames(1);
  ASSERT_EQ(broadcast->shuffledArray.size(), 2u);
  for (game::CameraGear* gear : broadcast->_cameraGears) {
    ASSERT_EQ(gear->_virtualCamera.size(), 1u);
    // All gear cameras follow and look at one shared object, so moving that object once is enough
    // to aim every gear at the shooter.
    EXPECT_EQ(gear->_virtualCamera[0]->follow(), &broadcast->target->transform());
    EXPECT_EQ(gear->_virtualCamera[0]->lookAt(), &broadcast->target->transform());
  }

  auto* ball = engine::GameObject::Create("Ball")->AddComponent<FakeBall>();
  rules->SetSoccerBall(ball);
  auto* shooter = testing_support::MakeCharacter("Shooter", {2, 0, 20});
  ball->SetOwner(shooter);
  // The order matters: the rules get the ball, the ball gets its owner, and then the strike
  // starts, so the shooter is known when the goal is announced.
  rules->StrikeStarted();
  ball->Goal.Invoke();
  // 29 frames are about 0.48 s, just short of the delay, so the index must still be -1; two more
  // frames bring the time to about 0.52 s.
  Frames(29);
  EXPECT_EQ(broadcast->i, -1);
  Frames(2);  // 0.5 s after the goal
  EXPECT_EQ(broadcast->i, 0);
  EXPECT_EQ(broadcast->target->transform().position(), glm::vec3(2, 1.5f, 20));
  // The gears are looked up through shuffledArray because i counts in the shuffled order, which
  // need not be the order of _cameraGears.
  EXPECT_TRUE(broadcast->shuffledArray[0]->gameObject().activeSelf());
  EXPECT_EQ(brain->ActiveVirtualCamera(), broadcast->shuffledArray[0]->_virtualCamera[0]);

  Frames(60 * 3 + 1);  // within 1.5 to 3 s the next gear, then around again
  EXPECT_EQ(broadcast->i, 1);
  EXPECT_FALSE(broadcast->shuffledArray[0]->gameObject().activeSelf());
  EXPECT_TRUE(broadcast->shuffledArray[1]->gameObject().activeSelf());
}

TEST_F(CameraRigTest, WithASingleGearEverySwitchActivatesTheSameGear) {
  auto* controllerObject = engine::GameObject::Create("Broadcast");
  auto* broadcast = controllerObject->AddComponent<game::CamerasGearController>();
  auto* gearObject = engine::GameObject::Create("Gear", &controllerObject->transform());
  broadcast->_cameraGears.push_back(gearObject->AddComponent<game::CameraGear>());
  Frames(1);
  for (int n = 0; n < 3; ++n) {
    // With one gear the outgoing and the incoming gear are the same object. Each switch must leave
    // it active, so switching the old one off may not come after switching the new one on.
    broadcast->SwitchCamera();
    EXPECT_EQ(broadcast->i, 0);
    EXPECT_TRUE(gearObject->activeSelf());
  }
}

}  // namespace
