// The canvas reads the primary pointer from the input module by default.
#include <gtest/gtest.h>

#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/kept_subscriptions.h"
#include "ui_fixture.h"

namespace {

class UiInputTest : public ui_testing::UiTest {};

TEST_F(UiInputTest, ATapOfThePrimaryPointerClicksTheButtonUnderIt) {
  // With the default source in place, events pushed into InputSystem drive the button, not the
  // fixture's simulated pointer.
  ui().SetPointerSource(engine::ui::UiSystem::DefaultPointerSource());
  auto& input = engine::InputSystem::Get();
  auto* canvas = MakeCanvas();
  auto* rt = MakeRect(canvas, "Play", {0, 0}, {0, 0}, {200, 100}, {100, 100});
  rt->gameObject().AddComponent<engine::ui::Image>();
  auto* button = rt->gameObject().AddComponent<engine::ui::Button>();
  int clicks = 0;
  test::KeepForTest(button->onClick.Subscribe([&] { ++clicks; }));

  // Both events are queued before a frame runs, so a tap that starts and ends between two frames
  // must still count as a click.
  input.Push(engine::InputEvent::Down({150, 150}));
  input.Push(engine::InputEvent::Up({150, 150}));
  Frames(3);
  EXPECT_EQ(clicks, 1);
  // The press lands on the button, but (700, 500) is outside its (100, 100) to (300, 200)
  // rectangle.
  input.Push(engine::InputEvent::Down({150, 150}));
  input.Push(engine::InputEvent::Move({700, 500}));
  input.Push(engine::InputEvent::Up({700, 500}));
  Frames(3);
  EXPECT_EQ(clicks, 1) << "released elsewhere";
}

}  // namespace
