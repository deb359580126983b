// The waves sandbox as `soccer --scene Scenes/Sandbox/Waves.scene` opens it: the hero is spawned
// where it stands, its group is invoked, and the hero standing in the gates' triggers brings in the
// first two gates' opponents; the third gate waits for them to die.
#include <gtest/gtest.h>

#include "game/actors/players_manager.h"
#include "game/game_fixture.h"
#include "game/spawning/spawn_actors_group.h"
#include "game/spawning/spawn_all_at_once_director.h"

namespace {

using WavesScene = testing_support::GameTest;

TEST_F(WavesScene, TheHeroBringsInTheFirstTwoGates) {
  Boot({}, "Scenes/Sandbox/Waves.scene");
  Frames(90);
  auto* players = engine::GameObject::FindObjectOfType<game::PlayersManager>();
  ASSERT_NE(players, nullptr);
  EXPECT_EQ(players->mainPlayer.size(), 1u);
  EXPECT_EQ(players->enemies.size(), 4u);
  auto* group = engine::GameObject::FindObjectOfType<game::SpawnActorsGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->i, 0);
  for (auto* director : engine::GameObject::FindObjectsOfType<game::SpawnAllAtOnceDirector>()) {
    EXPECT_FALSE(director->invoked);
    EXPECT_EQ(director->spawnedEnemies.size(), 2u);
  }
}

}  // namespace
