// What the player sees of a real level: the win screen after the celebration, overhead displays
// that carry a bar only where health matters and no marker over the goal in the shot.
#include <vector>

#include <gtest/gtest.h>

#include "game/actors/i_attributes_control.h"
#include "game/actors/kit_colours.h"
#include "game/actors/player_control.h"
#include "game/combat/abstract_bar.h"
#include "game/combat/damage_data.h"
#include "game/combat/health_bar_control.h"
#include "game/combat/health_bar_panel.h"
#include "game/play/play_fixture.h"
#include "game/ui/hud_view.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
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

}  // namespace
