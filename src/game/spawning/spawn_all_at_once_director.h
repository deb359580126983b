#pragma once
// SpawnAllAtOnceDirector: a wave that comes in at once: every character of its list, one physics
// step plus 0.2 s apart; the director finishes once all of them have died.
#include <vector>

#include "game/spawning/triggered_spawn_director.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace game {

class SpawnAllAtOnceDirector : public TriggeredSpawnDirector {
 public:
  static constexpr float kInterval = 0.2f;

  std::vector<engine::Handle<PlayerControl>> spawnedEnemies;  // alive, in spawn order

 protected:
  engine::Routine SpawnRoutine() override;

 private:
  void Forget(PlayerControl* character);
  // The death of each character brought in, until it is forgotten.
  std::vector<std::pair<engine::Handle<PlayerControl>, engine::Subscription>> _deaths;
};

}  // namespace game
