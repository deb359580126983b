#pragma once
// LevelIsland: the fixed anchors of one level scene (opponent spawners, the player's spawner, the
// exit, the goal net's trigger). LevelExit: a trigger that reports a character reaching it.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class LevelExit : public engine::Component {
 public:
  engine::GameObject* door = nullptr;
  engine::Event<> PlayerEnteredToExit;
  bool exit = false;  // a scene setting that disables the exit

  void OpenExitDoor();
  void OnTriggerEnter(engine::Collider& other) override;
  // A collider entered the trigger; bodyObject is the object of its attached rigid body. Raises
  // PlayerEnteredToExit when that object is a character (player side or opponent alike).
  void OnBodyEntered(engine::GameObject& bodyObject);
};

class LevelIsland : public engine::Component {
 public:
  engine::GameObject* enemySpawnActorsGroup = nullptr;
  engine::GameObject* playerSpawnActor = nullptr;
  game::LevelExit* levelExit = nullptr;
  engine::GameObject* netGoalCollider = nullptr;

  engine::GameObject* SpawnActorsGroup() const { return enemySpawnActorsGroup; }
  // The object carrying the player's area spawn node (the node itself comes with the spawning).
  engine::GameObject* PlayerSpawnActor() const { return playerSpawnActor; }
  game::LevelExit* LevelExit() const { return levelExit; }
  engine::GameObject* NetGoalCollider() const { return netGoalCollider; }
};

}  // namespace game
