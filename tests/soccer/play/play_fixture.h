#pragma once
// PlayTest: a real level of the game, booted as the executable does with --autostart and
// --stage/--level, headless at a fixed frame time, with taps and drags on the real input path.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "soccer/actors/i_player_control.h"
#include "soccer/actors/players_manager.h"
#include "soccer/flow/combat_controller.h"
#include "soccer/game_fixture.h"
#include "soccer/soccer/i_soccer_ball.h"
#include "soccer/soccer/soccer_controller.h"
#include "soccer/spawning/character_mega_spawn_director.h"

namespace testing_support {

class PlayTest : public GameTest {
 protected:
  // Boots into the level and runs until its ball and every character are spawned (the intro runs).
  void StartLevel(int stage, int level, uint64_t seed = 7) {
    engine::AppOptions options;
    options.autostart = true;
    options.stage = stage;
    options.level = level;
    options.seed = seed;
    Boot(options);
    const std::string name = "Level_" + std::to_string(stage) + "_" + std::to_string(level);
    RunUntil([&] { return ActiveScene() == name; }, 600);
    RunUntil([&] { return rules() && rules()->soccerBall() && players() && Spawned(); }, 300);
    combat()->combatStarts.Subscribe([this] { combatStartedFrame = engine::Time::frameCount(); });
    rules()->Goal.Subscribe([this] { ++goals; });
    rules()->Defeat.Subscribe([this] {
      if (defeats++ == 0) firstDefeatTime = engine::Time::time();
    });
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
    auto& input = engine::InputSystem::Of(engine());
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

  int combatStartedFrame = -1;
  int goals = 0;
  int defeats = 0;
  double firstDefeatTime = -1.0;
};

}  // namespace testing_support
