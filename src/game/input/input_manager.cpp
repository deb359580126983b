/*
 * Polls the pointer each frame and turns it into steering events for its subscribers. The vector
 * comes from the strategy found on the first frame, and touchPos carries the pointer position from
 * one held frame to the next. Picks of a footballer take a separate path, straight to the players
 * registry.
 */
#include "game/input/input_manager.h"

#include "game/actors/players_manager.h"
#include "platform/di/container.h"

#include <glm/geometric.hpp>

#include "game/input/i_player_input.h"
#include "game/input/play_input_gate.h"
#include "platform/input/input.h"

namespace game {

void InputManager::Inject(engine::di::Container& container) {
  _playersManager = container.TryResolve<PlayersManager>();
}

void InputManager::OnCreate() {
  _forwardSelection = IPlayerControlSelected.Subscribe([this](IPlayerControl* character) {
    // The handle is read at each pick, so a registry that is absent or gone just drops the pick.
    if (PlayersManager* players = _playersManager.get()) players->ChangeSelection(character);
  });
}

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
  co_await engine::WaitSeconds{kUnblockDelay};
  blocked = false;
}

}  // namespace game
