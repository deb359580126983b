#pragma once
// TriggeredSpawnDirector: the common part of the directors that bring in a wave when the main
// player walks into their trigger. Invoke arms the director; the first rigid body to touch the
// armed trigger (entering or staying) disarms it, and when that body is the first footballer of the
// players registry and there is something to spawn, the wave's routine starts. A collider without a
// rigid body is ignored. Once the routine has finished (done) it ends at once if started again.
//
// The director's object carries the trigger collider. Each character is created through the spawn
// service (its area spawn actor): a body template is registered as an enemy with
// PlayerControlFactory::Init on the layer "Enemy"; a description template becomes a body through the
// opponent factory (character.h). A character for which the actor finds no place is left out, with
// an error in the log. spawnCharacters: [{"asset": "Data/Characters/X.json"}, ...].
#include <vector>

#include "game/spawning/base_spawn_director.h"
#include "game/spawning/character.h"
#include "platform/core/routine.h"
#include "platform/di/factory.h"

namespace engine {
class Collider;
}

namespace game {

class CharacterContainer;
class PlayerControl;

class TriggeredSpawnDirector : public BaseSpawnDirector {
 public:
  bool done = false;
  bool invoked = false;  // armed
  std::vector<std::shared_ptr<const Character>> spawnCharacters;

  void Inject(engine::di::Container& container) override;
  void Invoke() override;
  void OnTriggerEnter(engine::Collider& other) override { OnContact(other); }
  void OnTriggerStay(engine::Collider& other) override { OnContact(other); }

 protected:
  virtual engine::Routine SpawnRoutine() = 0;
  // Creates, places and registers one opponent; null when no place was found.
  PlayerControl* BringIn(const Character& character, bool withSpawnEffect);

  engine::di::Factory<PlayerControl, CharacterContainer*>* _factory = nullptr;  // the opponent factory

 private:
  void OnContact(engine::Collider& other);
};

}  // namespace game
