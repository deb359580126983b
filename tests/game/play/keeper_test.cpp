// The keeper's random save is a real save: each of its five animations covers its own part of the
// goal (the far side for the dives, beside the keeper for the blocks, the middle for the jump), and
// a shot aimed there is stopped on the real first level. Of the two picks a shot makes, the later
// is the save played, so each save comes as often as the others. A keeper with reflexes reads the
// kick and changes to the save that covers the ball's path.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/play_fixture.h"
#include "game/soccer/net_goal_collider.h"
#include "platform/animation/animator.h"

namespace {

class KeeperTest : public testing_support::PlayTest {
 protected:
  // The save the keeper plays, a short moment after the shot began.
  std::string Save() const {
    const auto state = Keeper()->animator()->GetCurrentAnimatorStateInfo(0);
    for (const char* name : {"GoalkeeperDiveLeft", "GoalkeeperDiveRight", "GoalkeeperBlockLeft",
                             "GoalkeeperBlockRight", "GoalkeeperJump"})
      if (state.IsName(name)) return name;
    return "";
  }

  // The saves the keeper drew for this shot, from the debug log, as the states they lead to.
  std::vector<std::string> Picks() {
    const std::map<std::string, std::string> states = {{"DivingSaveLeft", "GoalkeeperDiveLeft"},
                                                       {"DivingSaveRight", "GoalkeeperDiveRight"},
                                                       {"BodyBlockLeft", "GoalkeeperBlockLeft"},
                                                       {"BodyBlockRight", "GoalkeeperBlockRight"},
                                                       {"Catch", "GoalkeeperJump"}};
    std::vector<std::string> picks;
    const std::string prefix = "Goalkeeper save: ";
    for (const std::string& m : log().Messages())
      if (m.rfind(prefix, 0) == 0) picks.push_back(states.at(m.substr(prefix.size())));
    return picks;
  }

  // The point of the goal mouth behind `part` (across towards the save's side, up) as the ball
  // flies from where it lies now: the line from the ball through that part, carried on to the mouth.
  glm::vec2 AimThrough(glm::vec2 part, float side) {
    const glm::vec3 at{part.x * side, part.y, PositionOf(Keeper()).z};
    const glm::vec3 from = ball().transform().position();
    const float mouth = engine::GameObject::FindObjectOfType<game::NetGoalCollider>()->Mouth().z;
    const glm::vec3 aim = from + (at - from) * ((mouth - from.z) / (at.z - from.z));
    return {aim.x, aim.y};
  }
};

TEST_F(KeeperTest, TheLaterOfAShotsTwoPicksIsTheSavePlayed) {
  // Left set together, the triggers would let the save listed first in the controller win whatever
  // was drawn later; seeds where the two picks differ show which one plays.
  int differing = 0;
  for (uint64_t seed = 1; seed <= 12 && differing < 3; ++seed) {
    StartLevel(1, 1, seed);
    log().Clear();
    AttackWithGoodTaps();
    ASSERT_FALSE(HasFatalFailure());
    Frames(20);
    const std::vector<std::string> picks = Picks();
    ASSERT_EQ(picks.size(), 2u) << "seed " << seed;
    if (picks[0] == picks[1]) continue;
    ++differing;
    EXPECT_EQ(Save(), picks[1]) << "seed " << seed << ": drew " << picks[0] << " then " << picks[1];
  }
  EXPECT_EQ(differing, 3);
}

TEST_F(KeeperTest, AKeeperWithReflexesReadsTheKickAndCoversTheBallsPath) {
  // A shot aimed through the part of the goal the jump covers, while the keeper has started a dive
  // or a block: without reflexes it scores, with full reflexes the keeper changes to the jump.
  for (float reflexes : {0.0f, 1.0f}) {
    SCOPED_TRACE("reflexes " + std::to_string(reflexes));
    bool shot = false;
    for (uint64_t seed = 1; seed <= 20 && !shot; ++seed) {
      StartLevel(1, 1, seed);
      Keeper()->SetAttribute("reflexes", reflexes);
      AttackWithGoodTaps();
      ASSERT_FALSE(HasFatalFailure());
      Frames(20);
      if (Save().empty() || Save() == "GoalkeeperJump") continue;
      shot = true;
      log().Clear();
      DragMarkerTo(AimThrough({0.0f, 1.2f}, 1.0f));
      RunUntil([&] { return goals > 0 || defeats > 0; }, 6000);
      EXPECT_EQ(goals, reflexes > 0.0f ? 0 : 1);
      EXPECT_EQ(log().Contains("Goalkeeper reads the kick: GoalkeeperJump"), reflexes > 0.0f);
    }
    EXPECT_TRUE(shot) << "no seed gave a dive or a block";
  }
}

TEST_F(KeeperTest, EachSaveStopsAShotAimedAtItsPartOfTheGoal) {
  // Where each save's body is when the ball reaches it: across (towards the save's side) and up.
  const std::map<std::string, glm::vec2> parts = {
      {"GoalkeeperDiveLeft", {2.4f, 1.0f}},  {"GoalkeeperDiveRight", {2.4f, 1.0f}},
      {"GoalkeeperBlockLeft", {1.3f, 0.7f}}, {"GoalkeeperBlockRight", {1.3f, 0.7f}},
      {"GoalkeeperJump", {0.0f, 1.5f}},
  };
  std::map<std::string, int> tried;
  for (uint64_t seed = 1; seed <= 40 && tried.size() < parts.size(); ++seed) {
    StartLevel(1, 1, seed);
    AttackWithGoodTaps();
    ASSERT_FALSE(HasFatalFailure());
    Frames(20);
    const std::string save = Save();
    if (save.empty() || tried.count(save)) continue;
    ++tried[save];
    SCOPED_TRACE(save + ", seed " + std::to_string(seed));
    // Aimed so that the ball passes the keeper through that part: the line from the ball through
    // it, carried on to the goal mouth.
    const glm::vec2 aim = AimThrough(parts.at(save), KeeperSide());
    DragMarkerTo(aim);
    RunUntil([&] { return goals > 0 || defeats > 0; }, 6000);
    EXPECT_EQ(goals, 0) << "aimed at " << aim.x << ", " << aim.y;
    EXPECT_EQ(defeats, 1);
  }
  EXPECT_EQ(tried.size(), parts.size()) << "every save was seen";
}

}  // namespace
