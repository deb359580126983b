/*
 * Checks which element a pointer position hits and which component then hears about it. Raycast
 * answers the first question directly, while Press, Hold, Release and Tap send simulated pointer
 * input through the whole path to buttons, sliders and handlers. The elements meant to be hit
 * carry an Image, and a Button or Slider beside it supplies the reaction. Cases that call Raycast
 * themselves run Layout() first, so that the rectangles are in place.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "support/kept_subscriptions.h"
#include "ui_fixture.h"

namespace {

class PointerTest : public ui_testing::UiTest {
 protected:
  // Anchor and pivot are both the top-left corner, so position is the offset from the parent's
  // top-left corner. It takes position before size, the reverse of MakeRect.
  engine::GameObject* MakeImage(engine::GameObject* parent, const char* name, glm::vec2 position,
                                glm::vec2 size) {
    auto* rt = MakeRect(parent, name, {0, 0}, {0, 0}, size, position);
    rt->gameObject().AddComponent<engine::ui::Image>();
    return &rt->gameObject();
  }
};

TEST_F(PointerTest, HitTestingPicksTheTopmostEnabledElement) {
  auto* canvas = MakeCanvas();
  auto* back = MakeImage(canvas, "Back", {0, 0}, {400, 400});
  auto* front = MakeImage(canvas, "Front", {100, 100}, {200, 200});    // later sibling: on top
  auto* child = MakeImage(back, "ChildOfBack", {150, 150}, {50, 50});  // under Front: drawn before it
  auto* topCanvas = MakeCanvas({1280, 720}, 0.0f, 5);
  auto* overlay = MakeImage(topCanvas, "Overlay", {0, 0}, {60, 60});  // higher sorting order
  // Covers Front exactly and is drawn after it, so without raycastTarget = false it would take the
  // hits expected on Front.
  auto* decoration = MakeImage(front, "Decoration", {0, 0}, {200, 200});
  decoration->GetComponent<engine::ui::Image>()->raycastTarget = false;
  ui().Layout();

  EXPECT_EQ(ui().Raycast({50, 80}), back) << "only the back image is there";
  EXPECT_EQ(ui().Raycast({380, 380}), back) << "the back image outside the front one";
  EXPECT_EQ(ui().Raycast({160, 160}), front) << "a later sibling is above an earlier one's child";
  EXPECT_EQ(ui().Raycast({10, 10}), overlay) << "a higher canvas is above";
  EXPECT_EQ(ui().Raycast({500, 500}), nullptr);

  struct Case {
    const char* what;
    std::function<void()> disable, restore;
  };
  auto* button = front->AddComponent<engine::ui::Button>();
  // The cases share one scene, so each restore must undo its disable completely before the next
  // case runs.
  const Case cases[] = {
      {"inactive object", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }},
      {"disabled image", [&] { front->GetComponent<engine::ui::Image>()->SetEnabled(false); },
       [&] { front->GetComponent<engine::ui::Image>()->SetEnabled(true); }},
      {"not a raycast target", [&] { front->GetComponent<engine::ui::Image>()->raycastTarget = false; },
       [&] { front->GetComponent<engine::ui::Image>()->raycastTarget = true; }},
      {"button not interactable", [&] { button->interactable = false; },
       [&] { button->interactable = true; }},
  };
  for (const Case& c : cases) {
    c.disable();
    ui().Layout();
    // Below Front at (160, 160) lie both Back and its child, which spans 150 to 200; the child is
    // drawn later and wins.
    EXPECT_EQ(ui().Raycast({160, 160}), child) << c.what << ": the element below is hit";
    c.restore();
    ui().Layout();
    EXPECT_EQ(ui().Raycast({160, 160}), front) << c.what << ": restored";
  }
}

TEST_F(PointerTest, ClickListenerReplacedDuringAClickHearsOnlyTheNextClick) {
  auto* canvas = MakeCanvas();
  auto* o = MakeImage(canvas, "Button", {100, 100}, {200, 100});
  auto* button = o->AddComponent<engine::ui::Button>();
  std::vector<std::string> calls;
  // Declared before it is assigned so that the listener can capture it. Assigning it inside the
  // listener drops the subscription whose call is still running, and the event must cope with
  // that: the new listener misses the current click, and the old one misses the next.
  engine::Subscription click;
  click = button->onClick.Subscribe([&] {
    calls.push_back("first");
    click = button->onClick.Subscribe([&] { calls.push_back("second"); });
  });
  Tap({150, 150});
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  Tap({150, 150});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PointerTest, ClickNeedsTheReleaseOverThePressedElement) {
  auto* canvas = MakeCanvas();
  auto* o = MakeImage(canvas, "Button", {100, 100}, {200, 100});
  auto* button = o->AddComponent<engine::ui::Button>();
  int downs = 0, clicks = 0;
  test::KeepForTest(button->onPointerDown.Subscribe([&] { ++downs; }));
  test::KeepForTest(button->onClick.Subscribe([&] { ++clicks; }));

  Press({150, 150});
  EXPECT_TRUE(button->pressed());
  Hold({600, 600});
  Release({600, 600});  // dragged off: no click
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());

  Press({600, 600});  // pressed elsewhere, released over the button: no click either
  Release({150, 150});
  EXPECT_EQ(clicks, 0);

  // The button now ignores the press as well as the click, so downs keeps the 1 from the first
  // press.
  button->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);
}

// A component that takes pointer-down events itself, like a full-screen tap area.
class TapArea : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  int downs = 0;
  glm::vec2 where{0.0f};
  void OnPointerDown(const engine::ui::PointerEventData& data) override {
    ++downs;
    where = data.position;
  }
};

TEST_F(PointerTest, PointerDownGoesToTheNearestHandlerUpTheTree) {
  auto* canvas = MakeCanvas();
  auto* area = MakeImage(canvas, "TapArea", {0, 0}, {1280, 720});
  auto* tap = area->AddComponent<TapArea>();
  // The icon covers (10, 10) to (60, 60), so it is what the press at (20, 20) hits; the event then
  // climbs to the handler on its parent.
  auto* icon = MakeImage(area, "Icon", {10, 10}, {50, 50});  // no handler of its own
  Press({20, 20});
  Release({20, 20});
  EXPECT_EQ(tap->downs, 1);
  EXPECT_EQ(tap->where, glm::vec2(20, 20));

  // Only the handler is disabled; the area's image stays and can still be hit.
  tap->SetEnabled(false);
  Tap({20, 20});
  EXPECT_EQ(tap->downs, 1) << "a disabled handler hears nothing";
  (void)icon;
}

TEST_F(PointerTest, SliderFollowsTheDrag) {
  auto* canvas = MakeCanvas();
  auto* rt = MakeRect(canvas, "Slider", {0, 0}, {0, 0}, {400, 40}, {100, 100});
  rt->gameObject().AddComponent<engine::ui::Image>();
  auto* slider = rt->gameObject().AddComponent<engine::ui::Slider>();
  auto* fill = MakeRect(&rt->gameObject(), "Fill", {0, 0}, {0, 0}, {0, 0}, {0, 0});
  slider->fillRect = fill;
  std::vector<float> seen;
  test::KeepForTest(slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); }));

  Press({200, 120});
  // The track runs from x = 100 to 500, so x = 200 gives (200 - 100) / 400 = 0.25, and 400 gives
  // 0.75.
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Hold({400, 120});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Hold({900, 0});  // past the end: clamped
  Release({900, 0});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // One call each for 0.25, 0.75 and 1; the release at the same point changes nothing and adds no
  // call.
  EXPECT_EQ(seen.size(), 3u);
  ui().Layout();
  EXPECT_NEAR(fill->screenRect().width(), 400.0f, 1e-3f);
}

}  // namespace

namespace {

class CanvasGroupTest : public ui_testing::UiTest {};

TEST_F(CanvasGroupTest, GroupsFadeLockAndLetPressesThrough) {
  auto* canvas = MakeCanvas();
  auto* below = MakeRect(canvas, "Below", {0, 0}, {0, 0}, {400, 400}, {0, 0});
  below->gameObject().AddComponent<engine::ui::Image>();
  // Lies exactly over Below but has no Image, so it neither draws nor catches presses itself; only
  // the button inside it does.
  auto* screen = MakeRect(canvas, "Screen", {0, 0}, {0, 0}, {400, 400}, {0, 0});
  auto* group = screen->gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto* buttonRect = MakeRect(&screen->gameObject(), "Button", {0, 0}, {0, 0}, {100, 100}, {50, 50});
  buttonRect->gameObject().AddComponent<engine::ui::Image>();
  auto* button = buttonRect->gameObject().AddComponent<engine::ui::Button>();
  int clicks = 0;
  test::KeepForTest(button->onClick.Subscribe([&] { ++clicks; }));
  ui().Layout();

  group->alpha = 0.5f;
  const auto& batch = ui().BuildBatch();
  // Two images of four vertices each: 0 to 3 belong to Below, 4 to 7 to the button.
  ASSERT_EQ(batch.vertices().size(), 8u);
  EXPECT_FLOAT_EQ(batch.vertices()[0].color.a, 1.0f) << "outside the group";
  EXPECT_FLOAT_EQ(batch.vertices()[4].color.a, 0.5f) << "inside the group";

  // The lock reaches the button through its parent, leaving the button's own interactable flag
  // alone, and its image stops catching hits too.
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(ui().Raycast({60, 60}), &below->gameObject());
  Tap({60, 60});
  EXPECT_EQ(clicks, 0);

  group->interactable = true;
  group->blocksRaycasts = false;
  // No layout runs between the change and this query, so the group's flags must take effect at
  // once.
  EXPECT_EQ(ui().Raycast({60, 60}), &below->gameObject()) << "presses fall through the group";
  group->blocksRaycasts = true;
  Tap({60, 60});
  // Exactly one click: the tap made while the group was locked must not be delivered late.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
