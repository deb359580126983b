/*
 * Opens the exit by deactivating the door object, and turns a trigger contact into the exit event
 * by way of the collider's rigid body; a collider without a body is ignored.
 */
#include "game/flow/level_island.h"

#include "game/actors/player_control.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

void LevelExit::OpenExitDoor() {
  if (door) door->SetActive(false);
}

void LevelExit::OnTriggerEnter(engine::Collider& other) {
  if (engine::Rigidbody* body = other.attachedRigidbody()) OnBodyEntered(body->gameObject());
}

void LevelExit::OnBodyEntered(engine::GameObject& bodyObject) {
  // Can fire again on every entry; CompositionRoot keeps only the first outcome.
  if (bodyObject.GetComponent<PlayerControl>() && !exit) PlayerEnteredToExit.Invoke();
}

}  // namespace game
