#pragma once
// AtOnceMegaSpawnDirector: creates a list of opponents one after another at its spawn actor, one
// request at a time, in list order: each positive answer creates the current description through
// the opponent factory, places and turns it, and moves the cursor on; the director completes after
// the last one. CallbackStatus records the latest answer. An empty list completes at its first frame.
#include <vector>

#include "game/spawning/character_description.h"
#include "game/spawning/character_mega_spawn_director.h"
#include "game/spawning/mega_spawn_director_base.h"

namespace game {

class AtOnceMegaSpawnDirector : public MegaSpawnDirectorBase {
 public:
  std::vector<CharacterDescription> _characterContainers;
  bool invoked = false;  // kept for the editor; not read

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;
  void ComputeCallback(const SpawnActorCallback& callback) override;

  // The index of the description the next positive answer creates.
  size_t cursor() const { return _characterContainersEnum; }

 protected:
  MegaSpawnRequest Request() const override { return CharacterRequest(); }

 private:
  size_t _characterContainersEnum = 0;
  CharacterFactory* _NPCFactory = nullptr;
  PlayersManager* _playersManager = nullptr;  // kept with the factory; the factory registers
};

}  // namespace game
