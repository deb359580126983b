#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/world_follower.h"
#include "ui_fixture.h"

using engine::ui::Rect;

namespace {

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

class LayoutTest : public ui_testing::UiTest {};

struct ScreenCase {
  int width, height;
  float match;
  float scale;  // expected canvas scale factor
};

TEST_F(LayoutTest, AnchoredElementsFollowTheWindowSize) {
  // Reference 1280x720. Match width: a 640-wide window halves everything; match height on a
  // 1920x720 window keeps the scale at 1 but widens the canvas; half-way between width (x2) and
  // height (x1) blends in log space (x1.414).
  const ScreenCase cases[] = {{1280, 720, 0.0f, 1.0f},
                              {640, 360, 0.0f, 0.5f},
                              {1920, 720, 1.0f, 1.0f},
                              {720, 1280, 0.0f, 0.5625f},
                              {2560, 720, 0.5f, 1.41421356f}};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    engine::Screen::Set(c.width, c.height);
    auto* canvas = MakeCanvas({1280, 720}, c.match);
    auto* corner = MakeRect(canvas, "TopLeft", {0, 0}, {0, 0}, {200, 80}, {20, 20});
    auto* bottomRight = MakeRect(canvas, "BottomRight", {1, 1}, {1, 1}, {100, 100}, {-10, -10});
    auto* panel = MakeRect(canvas, "Panel", {0, 0}, {0.5f, 0.5f}, {-40, -40}, {0, 0});
    panel->anchorMax = {1, 1};
    auto* inPanel = MakeRect(&panel->gameObject(), "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 30}, {10, 0});
    ui().Layout();

    const float s = c.scale, w = float(c.width), h = float(c.height);
    EXPECT_NEAR(canvas->GetComponent<engine::ui::Canvas>()->scaleFactor(), s, 1e-4f);
    ExpectRect(corner->screenRect(), {20 * s, 20 * s}, {220 * s, 100 * s}, "top-left");
    ExpectRect(bottomRight->screenRect(), {w - 110 * s, h - 110 * s}, {w - 10 * s, h - 10 * s},
               "bottom-right");
    ExpectRect(panel->screenRect(), {20 * s, 20 * s}, {w - 20 * s, h - 20 * s}, "stretched panel");
    ExpectRect(inPanel->screenRect(), {w / 2 - 15 * s, h / 2 - 15 * s}, {w / 2 + 35 * s, h / 2 + 15 * s},
               "child of the panel");
    EXPECT_NEAR(inPanel->localPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(panel->size().x, w / s - 40.0f, 1e-2f);
    engine::GameObject::Destroy(canvas);
    Frames(1);
  }
}

// Reads its rectangle's width when its object is activated, as interface code does in its hooks.
class WidthOnEnable : public engine::Component {
 public:
  float width = -1;
  void OnEnable() override { width = GetComponent<engine::ui::RectTransform>()->width(); }
};

TEST_F(LayoutTest, ARectangleKnowsItsSizeAsSoonAsItExistsInAnActiveCanvas) {
  auto* canvas = MakeCanvas({640, 360});  // two pixels per unit on 1280x720
  auto* panel = MakeRect(canvas, "Panel", {0, 0}, {0.5f, 0.5f}, {-40, -40}, {0, 0});
  panel->anchorMax = {1, 1};
  EXPECT_FLOAT_EQ(panel->width(), 600);  // before any layout pass
  ExpectRect(panel->screenRect(), {40, 40}, {1240, 680}, "panel");

  // Built inactive under the panel, measured by its own enable hook on first activation.
  auto* bar = engine::GameObject::Create("Bar", &panel->gameObject().transform());
  bar->SetActive(false);
  auto* rt = bar->AddComponent<engine::ui::RectTransform>();
  rt->StretchToParent();
  rt->sizeDelta = {-100, 0};
  auto* reader = bar->AddComponent<WidthOnEnable>();
  EXPECT_FLOAT_EQ(reader->width, -1);
  bar->SetActive(true);
  EXPECT_FLOAT_EQ(reader->width, 500);

  // Outside any canvas there is nothing to measure against.
  auto* loose = engine::GameObject::Create("Loose")->AddComponent<engine::ui::RectTransform>();
  EXPECT_FLOAT_EQ(loose->width(), 0);
  EXPECT_FALSE(loose->laidOut());
}

TEST_F(LayoutTest, LocalScaleScalesAroundThePivotAndReachesChildren) {
  auto* canvas = MakeCanvas();
  auto* parent = MakeRect(canvas, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
  parent->gameObject().transform().SetLocalScale({2, 2, 1});
  auto* child = MakeRect(&parent->gameObject(), "Child", {0, 0}, {0, 0}, {10, 10}, {5, 5});
  ui().Layout();
  ExpectRect(parent->screenRect(), {540, 260}, {740, 460}, "parent");
  ExpectRect(child->screenRect(), {550, 270}, {570, 290}, "child");
  EXPECT_NEAR(parent->size().x, 100.0f, 1e-3f);  // own scale is not part of the size
}

TEST_F(LayoutTest, SetPositionMovesThePivotToAScreenPoint) {
  engine::Screen::Set(640, 360);
  auto* canvas = MakeCanvas();  // scale 0.5
  auto* rt = MakeRect(canvas, "Reticle", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 0});
  ui().Layout();
  rt->SetPosition({400, 100});
  ui().Layout();
  EXPECT_NEAR(rt->position().x, 400.0f, 1e-3f);
  EXPECT_NEAR(rt->position().y, 100.0f, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition.x, 160.0f, 1e-3f);  // 80 pixels right of centre at half scale
  EXPECT_NEAR(rt->anchoredPosition.y, -160.0f, 1e-3f);
}

TEST_F(LayoutTest, GridPlacesActiveChildrenRowByRow) {
  auto* canvas = MakeCanvas();
  auto* content = MakeRect(canvas, "Content", {0, 0}, {0, 0}, {500, 600}, {0, 0});
  auto* grid = content->gameObject().AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {100, 120};
  grid->spacing = {10, 20};
  grid->padding = {5, 7, 0, 0};
  grid->constraintCount = 2;
  std::vector<engine::ui::RectTransform*> tiles;
  for (int i = 0; i < 5; ++i)
    tiles.push_back(MakeRect(&content->gameObject(), "Tile", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}));
  tiles[1]->gameObject().SetActive(false);  // skipped: the others close up
  ui().Layout();
  ExpectRect(tiles[0]->screenRect(), {5, 7}, {105, 127}, "tile 0");
  ExpectRect(tiles[2]->screenRect(), {115, 7}, {215, 127}, "tile 2");
  ExpectRect(tiles[3]->screenRect(), {5, 147}, {105, 267}, "tile 3");
  ExpectRect(tiles[4]->screenRect(), {115, 147}, {215, 267}, "tile 4");
}

// The layout keeps its walk of the tree between frames; each change of the tree, and each change of
// a rectangle's settings, must still reach the next layout.
TEST_F(LayoutTest, TheNextLayoutFollowsEveryChangeOfTheTree) {
  auto* canvas = MakeCanvas();
  auto* a = MakeRect(canvas, "A", {0, 0}, {0, 0}, {200, 200}, {100, 100});
  auto* b = MakeRect(canvas, "B", {0, 0}, {0, 0}, {200, 200}, {600, 100});
  auto* child = MakeRect(&a->gameObject(), "Child", {0, 0}, {0, 0}, {10, 10}, {5, 5});
  auto* plain = engine::GameObject::Create("Plain", &a->transform());  // no rectangle: passes A's on
  auto* inPlain = MakeRect(plain, "InPlain", {0, 0}, {0, 0}, {10, 10}, {50, 50});
  ui().Layout();
  ExpectRect(child->screenRect(), {105, 105}, {115, 115}, "at the start");
  ExpectRect(inPlain->screenRect(), {150, 150}, {160, 160}, "through an object without a rectangle");

  a->anchoredPosition = {110, 100};
  ui().Layout();
  ExpectRect(child->screenRect(), {115, 105}, {125, 115}, "its parent's settings changed");

  child->transform().SetParent(&b->transform(), false);
  ui().Layout();
  ExpectRect(child->screenRect(), {605, 105}, {615, 115}, "moved to another parent");

  auto* grandchild = MakeRect(&child->gameObject(), "Grandchild", {0, 0}, {0, 0}, {2, 2}, {1, 1});
  ui().Layout();
  ExpectRect(grandchild->screenRect(), {606, 106}, {608, 108}, "made after the last layout");

  b->gameObject().SetActive(false);
  b->anchoredPosition = {700, 100};
  ui().Layout();
  ExpectRect(child->screenRect(), {605, 105}, {615, 115}, "under an inactive parent: kept");
  b->gameObject().SetActive(true);
  ui().Layout();
  ExpectRect(child->screenRect(), {705, 105}, {715, 115}, "active again");

  auto* rect = plain->AddComponent<engine::ui::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->anchoredPosition = {20, 0};
  ui().Layout();
  ExpectRect(inPlain->screenRect(), {180, 150}, {190, 160}, "a rectangle added to its parent");

  engine::GameObject::Destroy(&child->gameObject());
  Frames(1);
  ui().Layout();  // the destroyed elements are no longer walked (the sanitizers see a stale one)
  auto* late = MakeRect(&b->gameObject(), "Late", {0, 0}, {0, 0}, {4, 4}, {0, 0});
  ui().Layout();
  ExpectRect(late->screenRect(), {700, 100}, {704, 104}, "made after a destruction");
}

TEST_F(LayoutTest, WorldFollowerSitsOnTheProjectedPointAndHidesBehindTheCamera) {
  auto* canvas = MakeCanvas();
  auto* hud = MakeRect(canvas, "HUD", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0});
  hud->gameObject().AddComponent<engine::ui::Image>();
  auto* target = engine::GameObject::Create("Player");
  auto* follower = hud->gameObject().AddComponent<engine::ui::WorldFollower>();
  follower->target = target->handle();
  follower->worldOffset = {0, 2, 0};
  follower->screenOffset = {0, -10};
  // A fake camera: x, y straight to pixels, z is the depth.
  ui().SetWorldToScreen(
      [](glm::vec3 p) { return std::optional<glm::vec3>(glm::vec3(p.x * 10, 300 - p.y * 10, p.z)); });

  target->transform().SetPosition({30, 0, 5});
  Frames(1);
  EXPECT_NEAR(hud->position().x, 300.0f, 1e-3f);
  EXPECT_NEAR(hud->position().y, 270.0f, 1e-3f);
  EXPECT_EQ(ui().Raycast({300, 270}), &hud->gameObject());

  target->transform().SetPosition({30, 0, -5});  // behind the camera
  Frames(1);
  EXPECT_FALSE(follower->visible());
  EXPECT_EQ(ui().Raycast(hud->position()), nullptr);
  EXPECT_EQ(ui().BuildBatch().triangleCount(), 0u);
}

}  // namespace
