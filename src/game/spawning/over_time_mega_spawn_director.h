#pragma once
// OverTimeMegaSpawnDirector: holds a list of character descriptions for levels that bring
// opponents in over time; it makes no requests of its own (it is not a spawn director of an
// actor). The trigger-driven waves are SpawnOverTimeDirector's.
#include <vector>

#include "game/spawning/character_description.h"
#include "platform/core/component.h"

namespace game {

class OverTimeMegaSpawnDirector : public engine::Component {
 public:
  std::vector<CharacterDescription> _characterContainers;
};

}  // namespace game
