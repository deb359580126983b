// The aim on the real first level: the ball crosses the goal mouth at the point under the marker,
// wherever in the opening the player puts it; the marker never leaves the opening as the camera
// sees it, on a landscape or a portrait screen.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/input/ui_aim_drag.h"
#include "game/play/play_fixture.h"
#include "game/soccer/net_goal_collider.h"
#include "platform/camera/camera.h"
#include "platform/core/ray.h"
#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"

namespace {

class AimTest : public testing_support::PlayTest {
 protected:
  game::GoalMouth Mouth() const {
    return engine::GameObject::FindObjectOfType<game::NetGoalCollider>()->Mouth();
  }

  // Plays the attack, keeps the keeper out of the ball's way, aims at `goalPoint` and returns where
  // the ball crossed the goal mouth's plane (x, y), or a point far away when it never did.
  glm::vec2 ShootAt(glm::vec2 goalPoint, uint64_t seed) {
    StartLevel(1, 1, seed);
    AttackWithGoodTaps();
    if (HasFatalFailure()) return glm::vec2(1e6f);
    const float plane = Mouth().z;
    // Out of the way: this measures the flight, not the save.
    Keeper()->transform().SetPosition(PositionOf(Keeper()) + glm::vec3(30, 0, 0));
    DragMarkerTo(goalPoint);
    glm::vec3 last = ball().transform().position();
    glm::vec2 crossed(1e6f);
    RunUntil(
        [&] {
          const glm::vec3 now = ball().transform().position();
          if (last.z < plane && now.z >= plane) {
            const float f = (plane - last.z) / (now.z - last.z);
            crossed = glm::vec2(last + (now - last) * f);
            return true;
          }
          last = now;
          return goals > 0 || defeats > 0;
        },
        3000);
    RunUntil([&] { return goals > 0 || defeats > 0; }, 3000);
    return crossed;
  }
};

TEST_F(AimTest, TheBallCrossesTheGoalMouthUnderTheMarker) {
  // Corners, the middle and the edges of the opening (x across, y up), each shot from its own attack.
  const glm::vec2 aims[] = {{-3.2f, 2.1f}, {3.2f, 2.1f}, {-3.2f, 0.3f}, {3.2f, 0.3f},
                            {0.0f, 1.2f},  {0.0f, 2.1f}, {-1.6f, 0.8f}, {1.6f, 1.6f}};
  uint64_t seed = 11;
  for (glm::vec2 aim : aims) {
    SCOPED_TRACE("aimed at " + std::to_string(aim.x) + ", " + std::to_string(aim.y));
    const glm::vec2 crossed = ShootAt(aim, seed++);
    ASSERT_FALSE(HasFatalFailure());
    // Where the marker was at the kick (the player's hold on the moving camera is not exact).
    EXPECT_LT(glm::distance(glm::vec2(aimed), aim), 0.1f);
    EXPECT_LT(glm::distance(crossed, glm::vec2(aimed)), 0.15f)
        << "marker " << aimed.x << ", " << aimed.y << "; ball " << crossed.x << ", " << crossed.y;
    EXPECT_EQ(goals, 1);
  }
}

TEST_F(AimTest, TheMarkerStaysOverTheGoalMouthOnEveryScreenShape) {
  for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    StartLevel(1, 1);
    engine::Screen::Set(screen.x, screen.y);
    AttackWithGoodTaps();
    ASSERT_FALSE(HasFatalFailure());
    Frames(30);  // the camera moves in
    auto* marker = engine::GameObject::FindObjectOfType<game::UIAimDrag>(true);
    auto* rect = marker->GetComponent<engine::ui::RectTransform>();
    const game::GoalMouth mouth = Mouth();
    auto inOpening = [&](glm::vec3 p) {
      return p.x >= mouth.min.x && p.x <= mouth.max.x && p.y >= mouth.min.y && p.y <= mouth.max.y;
    };
    // Untouched, it marks the middle of the goal.
    const glm::vec3 middle = marker->GetStrikePoint();
    EXPECT_NEAR(middle.x, (mouth.min.x + mouth.max.x) / 2, 0.1f);
    EXPECT_NEAR(middle.y, (mouth.min.y + mouth.max.y) / 2, 0.1f);
    // Dragged far off in every direction, down onto the shooter too: it stays on the opening and
    // on the screen.
    const glm::vec2 from = rect->position();
    const glm::vec2 pulls[] = {{0, -2000}, {0, 2000}, {-2000, 0}, {2000, 0}, {2000, 2000}, {-2000, -2000}};
    auto& input = engine::InputSystem::Get();
    for (glm::vec2 pull : pulls) {
      input.Push(engine::InputEvent::Down(from));
      Frames(1);
      input.Push(engine::InputEvent::Move(from + pull));
      Frames(2);
      const glm::vec2 at = rect->position();
      EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y) << at.x << ", " << at.y;
      // The point seen under the ring, not only the point it reports, lies in the opening.
      const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(at);
      const glm::vec3 seen = ray.origin + ray.direction * ((mouth.z - ray.origin.z) / ray.direction.z);
      EXPECT_TRUE(inOpening(seen)) << seen.x << ", " << seen.y;
      EXPECT_LT(glm::distance(seen, marker->GetStrikePoint()), 0.1f);  // the opening seen in perspective
      input.Push(engine::InputEvent::Up(from + pull));
      Frames(1);
      rect->SetPosition(from);
    }
  }
}

}  // namespace
