// What the player sees of a real level: the win screen after the celebration, overhead displays
// that carry a bar only where health matters and no marker over the goal in the shot, the
// canvases and replay cameras wired to the camera rig, the coin reward of the lose screen, and a
// camera that frames the play (and the menu its footballer) on landscape and portrait screens,
// with the kick-off banner and the tap hint off the characters.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/actors/game_skin_mesh.h"
#include "game/actors/i_attributes_control.h"
#include "game/actors/kit_colours.h"
#include "game/actors/player_control.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_gear.h"
#include "game/camera/cameras_gear_controller.h"
#include "game/combat/abstract_bar.h"
#include "game/combat/damage_data.h"
#include "game/combat/health_bar_control.h"
#include "game/combat/health_bar_panel.h"
#include "game/play/play_fixture.h"
#include "game/ui/hud_view.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/timeline.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/kept_subscriptions.h"

namespace {

class PresentationTest : public testing_support::PlayTest {
 protected:
  static game::HUDView* DisplayOf(const game::IPlayerControl* c) {
    return dynamic_cast<game::HUDView*>(c->overheadView());
  }
  std::vector<game::IPlayerControl*> Everyone() const {
    std::vector<game::IPlayerControl*> all = team();
    all.insert(all.end(), opponents().begin(), opponents().end());
    return all;
  }
  // A button under the interface canvas once it is on screen and pressable.
  engine::ui::Button* WaitForButton(const std::string& path) {
    engine::ui::Button* button = nullptr;
    RunUntil(
        [&] {
          engine::Transform* t = engine::GameObject::Find("InGameGUI")->transform().Find(path);
          button = t && t->gameObject().activeInHierarchy()
                       ? t->gameObject().GetComponent<engine::ui::Button>()
                       : nullptr;
          return button && button->enabled();
        },
        1200);
    return button;
  }
  // Where a character stands on the screen, in pixels (y down): from its feet to its head, as wide
  // as a person is at that distance.
  static engine::ui::Rect ScreenBox(const engine::Transform& character, float height = 1.85f) {
    engine::Camera* camera = engine::Camera::main();
    const glm::vec3 feet = camera->WorldToScreenPoint(character.position());
    const glm::vec3 head = camera->WorldToScreenPoint(character.position() + glm::vec3(0, height, 0));
    const float halfWidth = (feet.y - head.y) * 0.18f;
    return {{feet.x - halfWidth, head.y}, {feet.x + halfWidth, feet.y}};
  }
  static bool OnScreen(const engine::ui::Rect& box) {
    const engine::ui::Rect screen{{0.0f, 0.0f},
                                  {float(engine::Screen::width()), float(engine::Screen::height())}};
    return box.min.x >= screen.min.x && box.max.x <= screen.max.x && box.min.y >= screen.min.y &&
           box.max.y <= screen.max.y;
  }
  static bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  // Starts Level_1_1 on a screen of this shape; the camera has settled on it when play begins.
  void StartOn(glm::ivec2 screen) {
    StartLevel(1, 1);
    engine::Screen::Set(screen.x, screen.y);
  }
  static std::string Name(glm::ivec2 screen) {
    return std::to_string(screen.x) + "x" + std::to_string(screen.y);
  }
  static constexpr glm::ivec2 kShapes[] = {{1280, 720}, {720, 1280}};

  // Whether a drawn part of `body` nearer the camera than the ball covers the ball's centre on the
  // screen (each part taken as its box).
  static bool Hides(const game::IPlayerControl& body, const glm::vec3& ball) {
    engine::Camera* camera = engine::Camera::main();
    const glm::vec3 at = camera->WorldToScreenPoint(ball);
    for (auto* part : body.transform().gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::Bounds b = part->worldBounds();
      engine::ui::Rect rect{glm::vec2(1e9f), glm::vec2(-1e9f)};
      float nearest = 1e9f;
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p =
            b.center + b.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const glm::vec3 s = camera->WorldToScreenPoint(p);
        rect.min = glm::min(rect.min, glm::vec2(s));
        rect.max = glm::max(rect.max, glm::vec2(s));
        nearest = std::min(nearest, s.z);
      }
      if (nearest < at.z && rect.Contains(glm::vec2(at))) return true;
    }
    return false;
  }

  int MarkersShown() const {
    int shown = 0;
    for (auto* c : Everyone())
      if (auto* view = DisplayOf(c); view && view->hudPointer && view->hudPointer->activeInHierarchy())
        ++shown;
    return shown;
  }
};

TEST_F(PresentationTest, TheWinScreenWaitsUntilTheGoalHasBeenCelebrated) {
  StartLevel(1, 1);
  double scored = -1.0;
  test::KeepForTest(rules()->Goal.Subscribe([&] { scored = engine::Time::time(); }));
  AttackWithGoodTaps();
  ShootAwayFromTheKeeper();
  ASSERT_EQ(goals, 1);
  engine::Transform* win = engine::GameObject::Find("InGameGUI")->transform().Find("EndScreens/WinScreen");
  ASSERT_NE(win, nullptr);
  RunUntil([&] { return win->gameObject().activeInHierarchy(); }, 600);
  EXPECT_GE(engine::Time::time() - scored, 1.45) << "the panel covered the goal before it was celebrated";
  EXPECT_LE(engine::Time::time() - scored, 1.6);
}

// In a match nobody is hurt: no character carries a bar. The one marker goes with the selection
// and is gone once the attack turns into a shot, where it would sit over the goal being aimed at.
TEST_F(PresentationTest, OverheadDisplaysCarryNoBarInAMatchAndNoMarkerInTheShot) {
  StartLevel(1, 1);
  RunUntilPlay();
  Frames(30);
  for (auto* c : Everyone()) {
    game::HUDView* view = DisplayOf(c);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->healthBarPanel, nullptr);
    EXPECT_FALSE(view->healthBarPanel->gameObject().activeInHierarchy()) << "a full bar over every head";
  }
  EXPECT_EQ(MarkersShown(), 1);
  AttackWithGoodTaps();
  Frames(5);
  EXPECT_EQ(MarkersShown(), 0) << "the shooter's marker over the goal";
}

// A hurt character's bar shows, in its team's shirt colour, and eases to its share of health.
TEST_F(PresentationTest, AHurtCharactersBarShowsItsHealthInItsTeamsColour) {
  StartLevel(1, 1);
  RunUntilPlay();
  auto* defender = dynamic_cast<game::PlayerControl*>(opponents().front() == Keeper() ? opponents().back()
                                                                                      : opponents().front());
  ASSERT_NE(defender, nullptr);
  ASSERT_NE(defender->attributesControl(), nullptr);
  defender->attributesControl()->RecieveDamage(
      game::HittingDamage(nullptr, 30, game::DamageSource::Collision));
  game::HealthBarPanel* panel = DisplayOf(defender)->healthBarPanel;
  EXPECT_TRUE(panel->gameObject().activeInHierarchy());
  ASSERT_NE(panel->healthBar->healthBar, nullptr) << "the bar control has no bar to draw";
  game::AbstractBar* fill = panel->healthBar->healthBar;
  const float full = fill->maxLengthInPixels;
  GameSeconds(4.0f);
  EXPECT_FLOAT_EQ(fill->bar->sizeDelta.x, full * 0.7f);
  auto* kit = defender->transform().gameObject().GetComponentInChildren<game::KitColours>(true);
  ASSERT_NE(kit, nullptr);
  const glm::vec4 colour = fill->GetComponent<engine::ui::Image>()->color;
  EXPECT_EQ(glm::vec3(colour), glm::vec3(kit->shirt));
}

// The canvases that draw through the rig's camera are given it, and every replay gear's director
// has its timeline's camera track bound to the main camera's brain; after a goal the director of
// the live gear cuts between its cameras.
TEST_F(PresentationTest, CanvasesAndReplayDirectorsAreWiredToTheRigsCamera) {
  StartLevel(1, 1);
  auto* rig = engine::GameObject::FindObjectOfType<game::CameraController>();
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->brain(), nullptr);
  const std::string camera = rig->Camera->gameObject().name;
  for (const char* name : {"HUDCanvasComposition", "InGameGUI"}) {
    auto* canvas = engine::GameObject::Find(name)->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(canvas->renderMode, engine::ui::RenderMode::ScreenSpaceCamera) << name;
    EXPECT_EQ(canvas->worldCamera, camera) << name;
  }
  auto* broadcast = engine::GameObject::FindObjectOfType<game::CamerasGearController>();
  ASSERT_NE(broadcast, nullptr);
  ASSERT_EQ(broadcast->_cameraGears.size(), 3u);
  for (game::CameraGear* gear : broadcast->_cameraGears) {
    ASSERT_NE(gear->_cameraDirector, nullptr) << gear->gameObject().name;
    auto* player = gear->_cameraDirector->GetComponent<engine::TimelinePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGenericBinding(player->playableAsset->outputs()[1]), rig->brain());
  }
  AttackWithGoodTaps();
  ShootAwayFromTheKeeper();
  ASSERT_EQ(goals, 1);
  // The director of the gear on air decides which of its cameras the brain shows.
  RunUntil([&] { return broadcast->i >= 0; }, 300);
  Frames(2);
  game::CameraGear* live = broadcast->shuffledArray[size_t(broadcast->i)];
  auto* player = live->_cameraDirector->GetComponent<engine::TimelinePlayer>();
  EXPECT_TRUE(player->playing());
  EXPECT_EQ(rig->brain()->ActiveVirtualCamera(), player->CameraFor(*rig->brain()));
}

// On the lose screen a rewarded video pays the coins its button shows.
TEST_F(PresentationTest, TheLoseScreensRewardButtonPaysItsCoinsAfterAVideo) {
  StartLevel(1, 1);
  RunUntilPlay();
  RunUntil([&] { return defeats > 0; }, 3000);  // no taps: a defender takes the ball
  WaitForButton("EndScreens/DefeatScreen/LastChance/NoThanks")->Click();
  engine::ui::Button* reward = WaitForButton("EndScreens/DefeatScreen/LoseScreen/RewardButton");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->transform().Find("Label")->gameObject().GetComponent<engine::ui::Label>()->text, "+50");
  const int before = Record().currency;
  reward->Click();
  auto* video = std::exchange(videos().pending, nullptr);
  ASSERT_NE(video, nullptr);
  video->RewardEarned();
  video->RewardAdClosed();
  EXPECT_EQ(Record().currency, before + 50);
}

// The run-up in view on both screen shapes: everyone on screen, the goal in the upper part, and on
// a portrait screen the side near the bottom of the picture (it showed an empty third below it).
TEST_F(PresentationTest, TheRunUpFillsLandscapeAndPortraitScreens) {
  for (glm::ivec2 shape : kShapes) {
    SCOPED_TRACE(Name(shape));
    StartOn(shape);
    RunUntilPlay();
    Frames(30);
    float lowestFeet = 0.0f;
    for (auto* c : Everyone()) {
      const engine::ui::Rect box = ScreenBox(c->transform());
      EXPECT_TRUE(OnScreen(box)) << "a character off screen";
      if (std::find(team().begin(), team().end(), c) != team().end())
        lowestFeet = std::max(lowestFeet, box.max.y);
    }
    if (shape.y > shape.x) {  // upright, the picture is tall: the side stands low in it
      EXPECT_GT(lowestFeet / float(shape.y), 0.74f)
          << "empty pitch below the side: " << lowestFeet / float(shape.y);
    }
    const game::GoalMouth mouth = engine::GameObject::FindObjectOfType<game::NetGoalCollider>()->Mouth();
    const glm::vec3 crossbar = engine::Camera::main()->WorldToScreenPoint({0.0f, mouth.max.y, mouth.z});
    EXPECT_GT(crossbar.y, 0.0f);
    EXPECT_LT(crossbar.y / float(shape.y), 0.4f) << "the goal is in the upper part of the picture";
  }
}

// After a loss the defender runs off with the ball the other way: the camera keeps it and the
// side in view (they ran off the bottom of the picture).
TEST_F(PresentationTest, ALossKeepsTheBallAndTheSideInView) {
  for (glm::ivec2 shape : kShapes) {
    SCOPED_TRACE(Name(shape));
    StartOn(shape);
    RunUntilPlay();
    RunUntil([&] { return defeats > 0; }, 3000);  // no taps: a defender takes the ball
    for (int frame = 0; frame < 3 * 60; frame += 15) {
      Frames(15);
      for (auto* c : team()) EXPECT_TRUE(OnScreen(ScreenBox(c->transform()))) << "a footballer out of view";
      ASSERT_NE(ball().owner(), nullptr);
      EXPECT_TRUE(OnScreen(ScreenBox(ball().owner()->transform())))
          << "the ball carrier out of view, frame " << frame;
    }
  }
}

// The kick-off banner and the tap hint sit where no character stands, on both screen shapes.
TEST_F(PresentationTest, TheKickOffBannerAndTheTapHintStayOffTheCharacters) {
  for (glm::ivec2 shape : kShapes) {
    SCOPED_TRACE(Name(shape));
    StartOn(shape);
    RunUntilPlay();
    Frames(3);
    engine::Transform& gui = engine::GameObject::Find("InGameGUI")->transform();
    for (const char* path :
         {"MatchTitle/Ribbon", "Tutorial/Hints/TapHand", "Tutorial/Hints/TapHand/TapText"}) {
      engine::Transform* t = gui.Find(path);
      ASSERT_NE(t, nullptr) << path;
      EXPECT_TRUE(t->gameObject().activeInHierarchy()) << path << " shows at kick-off";
      const engine::ui::Rect rect = t->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect();
      for (auto* c : Everyone())
        EXPECT_FALSE(Overlap(rect, ScreenBox(c->transform()))) << path << " covers a character";
    }
  }
}

// The menu's footballer stands in the picture on a portrait screen as on a landscape one.
TEST_F(PresentationTest, TheMenuShowsItsFootballerOnBothScreenShapes) {
  for (glm::ivec2 shape : kShapes) {
    SCOPED_TRACE(Name(shape));
    Boot();
    engine::Screen::Set(shape.x, shape.y);
    RunUntil([&] { return ActiveScene() == "MainMenu"; }, 300);
    Frames(5);
    game::GameSkinMesh* shown = nullptr;
    for (auto* skin : engine::GameObject::FindObjectsOfType<game::GameSkinMesh>())
      if (skin->gameObject().activeInHierarchy()) shown = skin;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(OnScreen(ScreenBox(shown->transform()))) << "the footballer is cut off";
  }
}

// The ball is seen in front of the carrier while the side dribbles up the pitch, not behind its legs.
TEST_F(PresentationTest, TheDribbledBallShowsBesideTheCarriersLegs) {
  StartLevel(1, 1);
  RunUntilPlay();
  int carried = 0, hidden = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    game::IPlayerControl* carrier = ball().owner();
    if (!carrier || defeats > 0) break;
    ++carried;
    if (Hides(*carrier, ball().transform().position())) ++hidden;
  }
  ASSERT_GT(carried, 30);
  EXPECT_LT(float(hidden) / float(carried), 0.1f) << hidden << " of " << carried << " frames hidden";
}

}  // namespace
