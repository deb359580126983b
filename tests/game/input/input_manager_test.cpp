// The input hub and its steering strategy: the vector raised every frame the pointer is held, the
// release, the block and its delayed end, and EightInput's smoothing by drag length.
#include <vector>

#include <gtest/gtest.h>

#include "game/input/eight_input.h"
#include "game/input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

TEST(EightInputTest, TheDragLengthOverTheSensitivityTurnsTheDirection) {
  struct Case {
    glm::vec2 start;  // the smoothed direction before the drag
    glm::vec2 drag;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {{0, 0}, {1000, 0}, {1, 0}},       // a full turn at the sensitivity
      {{0, 0}, {0, 2500}, {0, 1}},       // and beyond it
      {{0, 0}, {100, 0}, {0.1f, 0}},     // a tenth of the way for a tenth of the length
      {{1, 0}, {0, 500}, {0.5f, 0.5f}},  // half way from the last direction
      {{1, 0}, {0, 0}, {1, 0}},          // no movement keeps it
  };
  for (const Case& c : cases) {
    game::EightInput input;
    input.virtualJoystickVector = c.start;
    const glm::vec2 from(300, 300);
    const glm::vec2 got = input.GetDirection(from + c.drag, from);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.drag.x << "," << c.drag.y;
  }
}

TEST(EightInputTest, JoystickInputReturnsTheRawDirectionButKeepsSmoothing) {
  game::JoystickInput input;
  EXPECT_EQ(input.GetDirection({400, 0}, {300, 0}), glm::vec2(1, 0));
  EXPECT_NEAR(input.virtualJoystickVector.x, 0.1f, 1e-6f);
}

class InputManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* o = engine::GameObject::Create("InputManager");
    hub = o->AddComponent<game::InputManager>();
    steering = o->AddComponent<game::EightInput>();
    test::KeepForTest(hub->EmitVector.Subscribe([this](glm::vec2 v) { emitted.push_back(v); }));
    test::KeepForTest(hub->StopEmittingVector.Subscribe([this] { ++stops; }));
    Frames(1);
  }
  void Push(const engine::InputEvent& e) { engine::InputSystem::Get().Push(e); }

  game::InputManager* hub = nullptr;
  game::EightInput* steering = nullptr;
  std::vector<glm::vec2> emitted;
  int stops = 0;
};

TEST_F(InputManagerTest, AHeldPointerRaisesTheVectorEveryFrameAndTheReleaseStopsIt) {
  EXPECT_EQ(hub->playerInput, steering);
  Push(engine::InputEvent::Down({100, 100}));
  Frames(1);
  Push(engine::InputEvent::Move({600, 100}));
  Frames(1);
  Frames(3);  // held still: the last vector again, every frame
  ASSERT_EQ(emitted.size(), 5u);
  EXPECT_GT(emitted[1].x, 0.0f);
  for (size_t i = 2; i < emitted.size(); ++i) EXPECT_EQ(emitted[i], emitted[1]);
  EXPECT_EQ(hub->GetDirection(), emitted[1]);

  Push(engine::InputEvent::Up({600, 100}));
  Frames(2);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(hub->virtualJoystickVector, glm::vec2(0.0f));
  EXPECT_EQ(emitted.size(), 5u);
}

TEST_F(InputManagerTest, WhileBlockedNothingIsRaisedAndUnblockWaitsATenthOfGameTime) {
  Push(engine::InputEvent::Down({100, 100}));
  Frames(1);
  Push(engine::InputEvent::Move({400, 100}));
  Frames(1);
  const glm::vec2 last = hub->virtualJoystickVector;
  emitted.clear();
  hub->blocked = true;
  Push(engine::InputEvent::Up({400, 100}));
  Frames(2);
  EXPECT_TRUE(emitted.empty());
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(hub->virtualJoystickVector, last);  // a release during the block changes nothing

  hub->Unblock();
  Push(engine::InputEvent::Down({100, 100}));
  Frames(5);  // 0.083 s
  EXPECT_TRUE(hub->blocked);
  EXPECT_TRUE(emitted.empty());
  Frames(3);
  EXPECT_FALSE(hub->blocked);
  EXPECT_FALSE(emitted.empty());
}

TEST_F(InputManagerTest, TapRaisesTap) {
  int taps = 0;
  test::KeepForTest(hub->tap.Subscribe([&] { ++taps; }));
  hub->Tap();
  EXPECT_EQ(taps, 1);
}

}  // namespace
