// A level's spawn actors against the real combat scope: a combat scene with its installer, the
// players registry and the match rules, and a level scene under its scope with spawn actors for the
// ball, two footballers and two opponents, made from description templates.
#include <gtest/gtest.h>

#include <string>

#include "game/actors/players_manager.h"
#include "game/character_fixture.h"
#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace {

using engine::GameObject;

class LevelSpawnTest : public character_test::CharacterTest {};

// Builds the JSON text of one scene object. The pieces are pasted in unescaped, so `at` must
// already be a JSON array and `director` a whole component object. std::to_string writes a yaw of
// 10 as 10.000000, which is still a valid JSON number.
std::string SpawnActor(const std::string& name, const std::string& at, float yaw,
                       const std::string& director) {
  return R"({"name": ")" + name + R"(", "position": )" + at + R"(, "rotation": [0, )" + std::to_string(yaw) +
         R"(, 0], "components": [{"type": "PointLocator"}, {"type": "MegaSpawnActor"}, )" + director + "]}";
}

TEST_F(LevelSpawnTest, AFirstLevelsSpawnActorsFillTheRegistryAndHandTheBallOver) {
  Description("Striker", {});
  Description("Defender", {});
  WriteAsset("Templates/Ball.json", R"({"object": {"name": "Ball", "layer": 18, "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.13}, {"type": "SoccerBall"}]}})");
  WriteAsset("Scenes/Combat.scene", R"({"objects": [
    {"name": "SceneContext", "components": [{"type": "SceneContext"}, {"type": "CombatMonoInstaller"}]},
    {"name": "Players", "components": [{"type": "PlayersManager"}]},
    {"name": "Rules", "components": [{"type": "SoccerController"}]}]})");
  const std::string striker =
      R"({"type": "PlayerMegaSpawnDirector", "_characterContainer": {"asset": "Templates/Characters/Striker0.json"}})";
  const std::string defender =
      R"({"type": "NPCMegaSpawnDirector", "_characterContainer": {"asset": "Templates/Characters/Defender1.json"}})";
  WriteAsset(
      "Scenes/Level.scene",
      R"({"objects": [
    {"name": "SceneContext", "components": [{"type": "SceneContext", "parentScene": "Combat"}]},
    )" +
          SpawnActor(
              "BallSpawn", "[0, 0.2, -10]", 0,
              R"({"type": "SoccerBallMegaSpawnDirector", "_soccerBall": {"asset": "Templates/Ball.json"}})") +
          ",\n" + SpawnActor("Left", "[-4, 0, -12]", 10, striker) + ",\n" +
          SpawnActor("Right", "[4, 0, -12]", -10, striker) + ",\n" +
          SpawnActor("Back", "[0, 0, 5]", 180, defender) + ",\n" +
          SpawnActor("Keeper", "[0, 0, 18]", 180, defender) + "]}");
  // Combat goes first because the level's SceneContext names it as its parent scene.
  engine().scenes().LoadSceneNow("Scenes/Combat.scene");
  engine().scenes().LoadSceneNow("Scenes/Level.scene");
  auto* players = GameObject::FindObjectOfType<game::PlayersManager>();
  auto* rules = GameObject::FindObjectOfType<game::SoccerController>();
  ASSERT_TRUE(players && rules);

  Frames(1);
  const float start = engine::Time::time();
  // The bound sits 0.1 ms short of the delay, so rounding in the summed float time cannot cost one
  // more frame. Each pass checks that the registry is still empty before it lets the next frame
  // run.
  while (engine::Time::time() < start + 0.05f - 1e-4f) {
    EXPECT_TRUE(players->mainPlayer.empty());
    Frames(1);
  }
  Frames(1);  // the answers come 0.05 s after the first frame's requests
  ASSERT_EQ(players->mainPlayer.size(), 2u);
  ASSERT_EQ(players->enemies.size(), 2u);
  // The first footballer to register becomes the selected one, so this also depends on the order
  // of the actors in the scene.
  EXPECT_EQ(players->selectedPlayer, players->mainPlayer[0]);
  ASSERT_NE(rules->soccerBall(), nullptr);
  // Height is left out, since the ball has a Rigidbody and may already be falling.
  EXPECT_NEAR(rules->soccerBall()->transform().position().z, -10, 1e-3f);

  auto at = [](game::IPlayerControl* c) { return c->transform().position(); };
  // The registry keeps the order of the scene file: Left before Right, and Back before Keeper.
  // That is why index 1 among the opponents is the one at z = 18.
  EXPECT_NEAR(at(players->mainPlayer[0]).x, -4, 1e-3f);  // each stands where its actor stands
  EXPECT_NEAR(at(players->mainPlayer[1]).x, 4, 1e-3f);
  EXPECT_NEAR(players->mainPlayer[0]->transform().eulerAngles().y, 10, 1e-2f);
  EXPECT_NEAR(at(players->enemies[1]).z, 18, 1e-3f);
  // The Keeper actor is turned by 180 degrees, yet its character reads 0, while the footballer
  // above took the 10 degrees of its actor.
  EXPECT_NEAR(players->enemies[1]->transform().eulerAngles().y, 0, 1e-2f);  // opponents keep their rotation
  // Searching for "pawn" matches both "Spawn" and "spawn", so an error that mentions spawning in
  // either spelling fails the test and is printed.
  for (const std::string& error : log().Errors()) EXPECT_EQ(error.find("pawn"), std::string::npos) << error;
}

}  // namespace
