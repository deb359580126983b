// The keeper's random save is a real save: each of its five animations covers its own part of the
// goal (the far side for the dives, beside the keeper for the blocks, the middle for the jump), and
// a shot aimed there is stopped on the real first level.
#include <map>
#include <string>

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
};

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
    const glm::vec2 part = parts.at(save);
    const glm::vec3 at{part.x * KeeperSide(), part.y, PositionOf(Keeper()).z};
    const glm::vec3 from = ball().transform().position();
    const float mouth = engine::GameObject::FindObjectOfType<game::NetGoalCollider>()->Mouth().z;
    const glm::vec3 aim = from + (at - from) * ((mouth - from.z) / (at.z - from.z));
    DragMarkerTo({aim.x, aim.y});
    RunUntil([&] { return goals > 0 || defeats > 0; }, 6000);
    EXPECT_EQ(goals, 0) << "aimed at " << aim.x << ", " << aim.y;
    EXPECT_EQ(defeats, 1);
  }
  EXPECT_EQ(tried.size(), parts.size()) << "every save was seen";
}

}  // namespace
