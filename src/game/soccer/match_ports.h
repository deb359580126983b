#pragma once
// The match's ports: what the ball, the rules and the soccer states ask of the pieces above them
// (the combat clock, the slow motion, the camera rig, the aim marker). The implementers live in
// flow/, camera/ and input/; the combat scene's installer binds each of them to its port here, so
// the match never includes the folders that drive it.
#include <glm/vec3.hpp>

#include "platform/core/event.h"

namespace game {

// The phase of a level attempt that play reacts to.
class ICombatPhase {
 public:
  virtual ~ICombatPhase() = default;
  engine::Event<> combatStarts;  // the intro is over: play begins
  engine::Event<> combatEnds;    // the outcome is known: play stops
};

// The slow motion of the shot.
class ITimeControl {
 public:
  virtual ~ITimeControl() = default;
  engine::Event<> timeFreezed;    // the freeze reached its slowest
  engine::Event<> timeUnfreezed;  // the unfreeze reached normal speed
  virtual void FreezeTime() = 0;
  virtual void UnfreezeTime() = 0;
};

// The camera's moves for the shot.
class ICameraRig {
 public:
  virtual ~ICameraRig() = default;
  // Keeps the view on the shooter for the rest of the attempt.
  virtual void SetStrikeTarget(glm::vec3 shooterPosition) = 0;
  // The strike zoom.
  virtual void ZoomIn() = 0;
};

// The marker the player drags over the goal during the shot.
class IAimMarker {
 public:
  virtual ~IAimMarker() = default;
  virtual void SetShown(bool shown) = 0;
  // The point of the goal plane under the marker.
  virtual glm::vec3 GetStrikePoint() const = 0;
};

}  // namespace game
