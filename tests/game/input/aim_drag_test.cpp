// The aim reticle: hidden until shown, dragged with the offset it had from the finger, held inside
// its parent area, and the point of the goal plane under it.
#include <gtest/gtest.h>

#include "game/input/ui_aim_drag.h"
#include "game/soccer/net_goal_collider.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

class AimDragTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1280, 720);
    engine::ui::UiSystem::Get();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* area = engine::GameObject::Create("AimArea", &canvas->transform());
    parent = area->AddComponent<engine::ui::RectTransform>();
    parent->sizeDelta = {400, 200};
    auto* marker = engine::GameObject::Create("AimMarker", &area->transform());
    rect = marker->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {40, 40};
    aim = marker->AddComponent<game::UIAimDrag>();
    aim->ParentRT = parent;
    aim->MyRect = rect;
  }
  void Push(const engine::InputEvent& e) { engine::InputSystem::Get().Push(e); }

  engine::ui::RectTransform* parent = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  game::UIAimDrag* aim = nullptr;
};

TEST_F(AimDragTest, StartsHiddenAndKeepsTheFingersOffsetWithinItsArea) {
  EXPECT_FALSE(aim->gameObject().activeSelf());
  aim->gameObject().SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(aim->myWidth, 22.5f);
  EXPECT_FLOAT_EQ(aim->myHeight, 22.5f);
  const glm::vec2 centre = rect->position();
  EXPECT_EQ(centre, glm::vec2(640, 360));

  // Pressed 30 pixels left of the reticle and moved 50 right: it moves 50, not under the finger.
  Push(engine::InputEvent::Down(centre + glm::vec2(-30, 0)));
  Frames(1);
  Push(engine::InputEvent::Move(centre + glm::vec2(20, 10)));
  Frames(1);
  EXPECT_NEAR(rect->localPosition().x, 50.0f, 1e-3f);
  EXPECT_NEAR(rect->localPosition().y, 10.0f, 1e-3f);
  EXPECT_FALSE(aim->restrictX);

  // Far beyond the area's corner: held half its size plus 2.5 units inside each border.
  Push(engine::InputEvent::Move(centre + glm::vec2(900, -700)));
  Frames(1);
  EXPECT_TRUE(aim->restrictX);
  EXPECT_TRUE(aim->restrictY);
  EXPECT_NEAR(rect->localPosition().x, 200.0f - 22.5f, 1e-3f);
  EXPECT_NEAR(rect->localPosition().y, -(100.0f - 22.5f), 1e-3f);

  // After the release moving the pointer leaves the reticle where it is.
  Push(engine::InputEvent::Up(centre));
  Frames(1);
  Push(engine::InputEvent::Move(centre));
  Frames(1);
  EXPECT_FALSE(aim->mouseDown);
  EXPECT_NEAR(rect->localPosition().x, 177.5f, 1e-3f);
}

TEST_F(AimDragTest, TheStrikePointIsOnTheGoalPlaneOrZero) {
  auto* net = engine::GameObject::Create("NetGoal");
  net->transform().SetPosition({0, 1.2f, 31});
  net->AddComponent<game::NetGoalCollider>();
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<engine::Camera>();
  aim->gameObject().SetActive(true);
  Frames(1);

  struct Case {
    glm::vec3 cameraAt;
    glm::vec3 yaw;  // degrees
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{0, 2, 10}, {0, 0, 0}, {0, 2, 31}},   // looking at the goal: straight ahead on the plane
      {{0, 2, 10}, {0, 180, 0}, {0, 0, 0}},  // looking away: the plane is behind the camera
      {{0, 2, 10}, {0, 90, 0}, {0, 0, 0}},   // looking across the pitch: parallel to the plane
  };
  for (const Case& c : cases) {
    cameraObject->transform().SetPosition(c.cameraAt);
    cameraObject->transform().SetEulerAngles(c.yaw);
    const glm::vec3 p = aim->GetStrikePoint();
    EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-3f) << c.yaw.y;
  }
}

}  // namespace
