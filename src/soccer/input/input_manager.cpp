/*
 * Turns a held touch into a direction vector, sent on each frame of the touch, and sends a stop
 * event on release. Nothing is sent while input is blocked or the play gate is closed.
 */
#include "soccer/input/input_manager.h"

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "soccer/input/i_player_input.h"
#include "soccer/input/play_input_gate.h"

namespace game {

void InputManager::OnFirstFrame() {
  playerInput = GetComponent<IPlayerInput>();
}

void InputManager::OnUpdate() {
  if (blocked || !PlayInputOpen()) return;
  if (engine::Input::GetMouseButton(0)) {
    const glm::vec2 newPos = engine::Input::mousePosition();
    // The first movement of a touch is measured from where the previous touch ended.
    if (glm::distance(newPos, touchPos) != 0.0f && playerInput)
      virtualJoystickVector = playerInput->GetDirection(newPos, touchPos);
    touchPos = newPos;
    // Sent even when the touch has not moved, so a still finger keeps repeating the last
    // direction.
    EmitVector.Invoke(virtualJoystickVector);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    virtualJoystickVector = glm::vec2(0.0f);
    StopEmittingVector.Invoke();
  }
}

void InputManager::Unblock() {
  StartRoutine(UnblockRoutine());
}

engine::Routine InputManager::UnblockRoutine() {
  // Unblock returns at once; blocked stays set until this wait is over.
  co_await engine::WaitSeconds{kUnblockDelay};
  blocked = false;
}

}  // namespace game
