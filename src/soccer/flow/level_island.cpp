/*
 * Opens an exit by deactivating its door, and raises PlayerEnteredToExit for bodies with a
 * PlayerControl while exit is unset.
 */
#include "soccer/flow/level_island.h"

#include "platform/core/game_object.h"
#include "soccer/actors/player_control.h"

namespace game {

void LevelExit::OpenExitDoor() {
  if (door) door->SetActive(false);
}

void LevelExit::OnBodyEntered(engine::GameObject& bodyObject) {
  if (bodyObject.GetComponent<PlayerControl>() && !exit) PlayerEnteredToExit.Invoke();
}

}  // namespace game
