#pragma once
// InputManager: the touch input hub of the combat scene. Each frame it reads the primary pointer:
// while held it steers virtualJoystickVector with the drag (through the IPlayerInput on its own
// object, EightInput in the game) and raises EmitVector, every frame, also without movement; on
// release it zeroes the vector and raises StopEmittingVector. While `blocked` it reads nothing.
#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace game {

class IPlayerInput;
class IPlayerControl;
class PlayersManager;

class InputManager : public engine::Component {
 public:
  static constexpr float kUnblockDelay = 0.1f;  // game seconds from Unblock to reading again

  glm::vec2 virtualJoystickVector{0.0f};
  glm::vec2 touchPos{0.0f};  // pointer position of the previous frame of the drag
  IPlayerInput* playerInput = nullptr;

  engine::Event<glm::vec2> EmitVector;
  engine::Event<> StopEmittingVector;
  engine::Event<> tap;
  // A pick of a footballer: the hub passes it on to the players registry's ChangeSelection.
  engine::Event<IPlayerControl*> IPlayerControlSelected;

  bool blocked = false;  // set by the pause screen; while true the pointer is ignored

  glm::vec2 GetDirection() const { return virtualJoystickVector; }
  // Raises tap; for interface controls bound to it in a scene.
  void Tap() { tap.Invoke(); }
  // Reads the pointer again 0.1 s of game time from now.
  void Unblock();

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  engine::Routine UnblockRoutine();

  engine::Handle<PlayersManager> _playersManager;
  engine::Subscription _forwardSelection;
};

}  // namespace game
