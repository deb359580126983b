#pragma once
// PlayerSpawnDirector: brings in the user's character when invoked: created through the spawn
// service and registered as a main player on the layer "Character". It never reports completion,
// so its area spawn actor does not go past it.
#include <memory>

#include "game/spawning/base_spawn_director.h"
#include "game/spawning/character.h"
#include "platform/di/factory.h"

namespace game {

class CharacterContainer;
class PlayerControl;

class PlayerSpawnDirector : public BaseSpawnDirector {
 public:
  std::shared_ptr<const Character> playerCharacter;  // {"asset": "Data/Characters/X.json"}

  void Inject(engine::di::Container& container) override;
  void Invoke() override;

 private:
  engine::di::Factory<PlayerControl, CharacterContainer*>* _factory = nullptr;  // the player-side factory
};

}  // namespace game
