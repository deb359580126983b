#pragma once
// PlayTest: a real level of the game, booted as the executable does with --autostart and
// --stage/--level, headless at a fixed frame time, with taps and drags on the real input path.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "game/flow/combat_controller.h"
#include "game/game_fixture.h"
#include "game/input/ui_aim_drag.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/net_goal_collider.h"
#include "game/soccer/soccer_controller.h"
#include "game/spawning/character_mega_spawn_director.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "support/kept_subscriptions.h"

namespace testing_support {

class PlayTest : public GameTest {
 protected:
  // Boots into the level and runs until its ball and every character are spawned (the intro runs).
  void StartLevel(int stage, int level, uint64_t seed = 7) {
    game::GameOptions options;
    options.autostart = true;
    options.stage = stage;
    options.level = level;
    Boot(options, {}, seed);
    const std::string name = "Level_" + std::to_string(stage) + "_" + std::to_string(level);
    RunUntil([&] { return ActiveScene() == name; }, 600);
    WatchLevel();
  }

  // Boots with --level-file: the menu's play starts the level scene at `path` (outside the build).
  void StartLevelFile(const std::filesystem::path& path, uint64_t seed = 7) {
    game::GameOptions options;
    options.levelFile = path.string();
    Boot(options, {}, seed);
    RunUntil([&] { return ActiveScene() == path.stem().string(); }, 600);
    WatchLevel();
  }

  // Runs until the level's ball and characters are there, then counts its outcomes afresh.
  void WatchLevel() {
    RunUntil([&] { return rules() && rules()->soccerBall() && players() && Spawned(); }, 300);
    combatStartedFrame = -1;
    goals = defeats = 0;
    firstDefeatTime = shotBegan = -1.0;
    test::KeepForTest(
        combat()->combatStarts.Subscribe([this] { combatStartedFrame = engine::Time::frameCount(); }));
    test::KeepForTest(rules()->Goal.Subscribe([this] { ++goals; }));
    test::KeepForTest(rules()->Defeat.Subscribe([this] {
      if (defeats++ == 0) firstDefeatTime = engine::Time::time();
    }));
    test::KeepForTest(rules()->OnSoccerStrikeEvent.Subscribe([this] {
      if (shotBegan < 0) shotBegan = engine::Time::time();
    }));
  }

  game::SoccerController* rules() const {
    return engine::GameObject::FindObjectOfType<game::SoccerController>();
  }
  game::PlayersManager* players() const { return game::PlayersManager::Instance(); }
  game::CombatController* combat() const {
    return engine::GameObject::FindObjectOfType<game::CombatController>();
  }
  game::ISoccerBall& ball() const { return *rules()->soccerBall(); }
  const std::vector<game::IPlayerControl*>& team() const { return players()->mainPlayer; }
  const std::vector<game::IPlayerControl*>& opponents() const { return players()->enemies; }
  glm::vec3 PositionOf(const game::IPlayerControl* c) const { return c->transform().position(); }

  // Every spawn director of the level has made its character.
  bool Spawned() const {
    const size_t wanted = engine::GameObject::FindObjectsOfType<game::PlayerMegaSpawnDirector>(true).size();
    return wanted > 0 && team().size() == wanted && !opponents().empty();
  }

  void RunUntilPlay() {
    RunUntil([&] { return combatStartedFrame >= 0; }, 400);
  }

  // A tap at the screen's centre, through the input system: pressed this frame, released the next.
  void Tap() {
    const glm::vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    auto& input = engine::InputSystem::Get();
    input.Push(engine::InputEvent::Down(centre));
    Frames(1);
    input.Push(engine::InputEvent::Up(centre));
    Frames(1);
  }

  // Game seconds, in frames of the fixed frame time at the current time scale.
  void GameSeconds(float seconds) {
    const double end = engine::Time::time() + seconds;
    RunUntil([&] { return engine::Time::time() >= end; }, 100000);
  }

  game::IPlayerControl* Keeper() const {
    for (auto* c : opponents())
      if (c->animator() && c->animator()->HasParameter("DivingSaveLeft")) return c;
    return nullptr;
  }

  // Taps whenever an opponent stands in the carrier's way, until the shot begins.
  void AttackWithGoodTaps() {
    RunUntilPlay();
    game::IPlayerControl* tappedFor = nullptr;
    RunUntil(
        [&] {
          if (shotBegan >= 0 || defeats > 0) return true;
          game::IPlayerControl* carrier = ball().owner();
          if (!carrier || carrier == tappedFor) return false;
          const glm::vec3 p = PositionOf(carrier);
          for (auto* o : opponents()) {
            if (o == Keeper()) continue;
            const glm::vec3 d = PositionOf(o) - p;
            if (d.z > -0.5f && d.z < 5.0f && std::abs(d.x) < 2.5f) {
              tappedFor = carrier;
              Tap();
              break;
            }
          }
          return false;
        },
        1200);
    ASSERT_EQ(defeats, 0) << "the side lost the ball on the way";
    ASSERT_GE(shotBegan, 0.0);
  }

  // Drags the marker over `goalPoint` (x, y on the goal plane) and holds it there, as a player
  // does while the camera moves in, until the kick hides it; `aimed` is where the ball was sent.
  void DragMarkerTo(glm::vec2 goalPoint) {
    auto* marker = engine::GameObject::FindObjectOfType<game::UIAimDrag>(true);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->gameObject().activeInHierarchy()) << "the marker shows during the shot";
    const float planeZ = engine::GameObject::FindObjectOfType<game::NetGoalCollider>()->Mouth().z;
    const glm::vec3 target{goalPoint.x, goalPoint.y, planeZ};
    auto onScreen = [&] { return glm::vec2(engine::Camera::main()->WorldToScreenPoint(target)); };
    const glm::vec2 from = marker->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    auto& input = engine::InputSystem::Get();
    input.Push(engine::InputEvent::Down(from));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      input.Push(engine::InputEvent::Move(from + (onScreen() - from) * (float(i) / 10)));
      Frames(1);
    }
    for (int i = 0; i < 2000 && marker->gameObject().activeInHierarchy(); ++i) {
      aimed = marker->GetStrikePoint();
      input.Push(engine::InputEvent::Move(onScreen()));
      Frames(1);
    }
    input.Push(engine::InputEvent::Up(onScreen()));
    Frames(1);
  }

  // Once the keeper's save has begun (time is slowing), aims at the other side of the goal and runs
  // until the shot is decided.
  void ShootAwayFromTheKeeper() {
    Frames(20);
    const float save = KeeperSide();
    DragMarkerTo({save >= 0.0f ? -2.6f : 2.6f, 0.6f});
    RunUntil([&] { return goals > 0 || defeats > 0; }, 3000);
  }

  // The side of the goal (world x sign) the keeper's save goes to, 0 for a save in the middle.
  float KeeperSide() const {
    game::IPlayerControl* keeper = Keeper();
    const auto state = keeper->animator()->GetCurrentAnimatorStateInfo(0);
    float local = 0.0f;
    if (state.IsName("GoalkeeperDiveLeft") || state.IsName("GoalkeeperBlockLeft")) local = -1.0f;
    if (state.IsName("GoalkeeperDiveRight") || state.IsName("GoalkeeperBlockRight")) local = 1.0f;
    return local * keeper->transform().TransformDirection({1, 0, 0}).x;
  }

  int combatStartedFrame = -1;
  int goals = 0;
  int defeats = 0;
  double firstDefeatTime = -1.0;
  double shotBegan = -1.0;
  glm::vec3 aimed{0.0f};
};

}  // namespace testing_support
