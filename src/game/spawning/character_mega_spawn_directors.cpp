/*
 * Turns positive spawn answers into characters. A director requests a place with Compute,
 * ComputeCallback receives the answer, and the character is created by the injected factory, then
 * placed; a refusal leads to another Compute. The single-character directors finish after one
 * creation, while the list director keeps a cursor and requests again until the list is used up.
 */
#include <stdexcept>
#include <string>

#include "game/actors/player_control.h"
#include "game/actors/players_manager.h"
#include "game/spawning/at_once_mega_spawn_director.h"
#include "game/spawning/character_mega_spawn_director.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"

namespace game {

namespace {
// These names complete the NeedFactory message, between "has no" and "in its injection scope".
constexpr const char* kPlayerFactory = "player-side character factory (PlayerControl::Factory)";
constexpr const char* kNPCFactory = "opponent factory (PlayerControl::NPCFactory)";
}  // namespace

// Injection may leave the factory null; the check happens when a character is due, so a director
// without one fails at its first positive answer.
CharacterFactory& NeedFactory(CharacterFactory* factory, const engine::Component& director,
                              const char* which) {
  if (!factory)
    throw std::logic_error("Spawn director on '" + director.gameObject().name + "' has no " + which +
                           " in its injection scope");
  return *factory;
}

// Takes at[0] as the world position and at[1] as Euler angles in degrees; without turn the
// character's rotation is left alone.
void PlaceCharacter(PlayerControl& character, const SpawnPoint& at, bool turn) {
  character.transform().SetPosition(at[0]);
  if (turn) character.transform().SetRotation(engine::Transform::Euler(at[1]));
}

namespace {

// Requires the point as well as the status, so callers may dereference spawnPoint after a true
// result.
bool Positive(const SpawnActorCallback& callback) {
  return callback.status == SpawnActorCallbackStatus::Positive && callback.spawnPoint;
}

}  // namespace

void CharacterMegaSpawnDirector::ComputeCallback(const SpawnActorCallback& callback) {
  // There is no retry limit here: requests repeat until a place is found.
  if (!Positive(callback)) return Compute();
  PlayerControl* character =
      NeedFactory(_factory, *this, _factoryName).Create(&_characterContainer.Get(*this));
  PlaceCharacter(*character, *callback.spawnPoint, _turnToSpawnPoint);
  Finish();
}

PlayerMegaSpawnDirector::PlayerMegaSpawnDirector() : CharacterMegaSpawnDirector(kPlayerFactory, true) {}

void PlayerMegaSpawnDirector::Inject(engine::di::Container& container) {
  _factory = container.TryResolve<PlayerControl::Factory>();
  _playersManager = container.TryResolve<PlayersManager>();
}

NPCMegaSpawnDirector::NPCMegaSpawnDirector() : CharacterMegaSpawnDirector(kNPCFactory, false) {}

void NPCMegaSpawnDirector::Inject(engine::di::Container& container) {
  _factory = container.TryResolve<PlayerControl::NPCFactory>();
  _playersManager = container.TryResolve<PlayersManager>();
}

void AtOnceMegaSpawnDirector::Inject(engine::di::Container& container) {
  _NPCFactory = container.TryResolve<PlayerControl::NPCFactory>();
  _playersManager = container.TryResolve<PlayersManager>();
}

void AtOnceMegaSpawnDirector::OnFirstFrame() {
  // An empty list must not send a request, since an answer would index description 0.
  if (_characterContainers.empty()) return Finish();
  Compute();
}

void AtOnceMegaSpawnDirector::ComputeCallback(const SpawnActorCallback& callback) {
  _callbackStatus = callback.status;
  if (!Positive(callback)) {
    // Also covers a Positive status that came without a point.
    _callbackStatus = SpawnActorCallbackStatus::Negative;
    return Compute();
  }
  CharacterDescription& description = _characterContainers[_characterContainersEnum];
  PlayerControl* character = NeedFactory(_NPCFactory, *this, kNPCFactory).Create(&description.Get(*this));
  PlaceCharacter(*character, *callback.spawnPoint, true);
  // Advances only after creation, so a refusal keeps the same description. With three entries,
  // cursor values 1 and 2 request again and 3 finishes.
  if (++_characterContainersEnum >= _characterContainers.size()) return Finish();
  Compute();
}

}  // namespace game
