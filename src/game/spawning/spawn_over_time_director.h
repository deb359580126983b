#pragma once
// SpawnOverTimeDirector: a wave that comes in over time: the first character at once, the second
// 1 s after the first of the wave has died, and from then on each further one 1 s after the one
// before it came in (whether or not that one has died). Then the director finishes.
#include "game/spawning/triggered_spawn_director.h"

namespace game {

class SpawnOverTimeDirector : public TriggeredSpawnDirector {
 public:
  static constexpr float kDelayAfterDeath = 1.0f;

 protected:
  engine::Routine SpawnRoutine() override;

 private:
  bool _next = false;  // set by the first death of the wave, and kept
};

}  // namespace game
