#pragma once
// CharacterMegaSpawnDirector: creates one character through a character factory and puts it at
// the answered place (turned the answered way when turnToSpawnPoint); asks again after a refusal.
// The two kinds differ in the factory they are given: PlayerMegaSpawnDirector uses the
// player-side factory (the character is registered as a main player, and the first registered is
// selected), NPCMegaSpawnDirector the opponent factory (a defender or the goalkeeper by the
// description's NpcType, registered as an enemy, keeping the rotation it was created with).
#include "game/spawning/character_description.h"
#include "game/spawning/mega_spawn_director_base.h"
#include "platform/di/factory.h"

namespace game {

class PlayerControl;
class PlayersManager;

using CharacterFactory = engine::di::Factory<PlayerControl, CharacterContainer*>;

// The factory's error when a director's scope has none.
CharacterFactory& NeedFactory(CharacterFactory* factory, const engine::Component& director,
                              const char* which);
// Puts a created character at a spawn point.
void PlaceCharacter(PlayerControl& character, const SpawnPoint& at, bool turn);

class CharacterMegaSpawnDirector : public MegaSpawnDirectorBase {
 public:
  CharacterDescription _characterContainer;

  void ComputeCallback(const SpawnActorCallback& callback) override;

 protected:
  CharacterMegaSpawnDirector(const char* factoryName, bool turnToSpawnPoint)
      : _factoryName(factoryName), _turnToSpawnPoint(turnToSpawnPoint) {}
  MegaSpawnRequest Request() const override { return CharacterRequest(); }

  CharacterFactory* _factory = nullptr;
  PlayersManager* _playersManager = nullptr;  // kept with the factory; the factory registers

 private:
  const char* _factoryName;
  bool _turnToSpawnPoint;
};

class PlayerMegaSpawnDirector : public CharacterMegaSpawnDirector {
 public:
  PlayerMegaSpawnDirector();
  void Inject(engine::di::Container& container) override;
};

class NPCMegaSpawnDirector : public CharacterMegaSpawnDirector {
 public:
  NPCMegaSpawnDirector();
  void Inject(engine::di::Container& container) override;
};

}  // namespace game
