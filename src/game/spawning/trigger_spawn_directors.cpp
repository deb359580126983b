/*
 * Brings opponents and the player into the scene and registers them with the players registry. A
 * triggered director is armed by Invoke, starts its SpawnRoutine when the main player touches it,
 * and fetches each character through BringIn; the player director creates its character directly
 * in Invoke. Both ways meet in CreateRegistered, which gets a placed object from the spawn service
 * and finishes it as a ready body or as a description. The factories from Inject serve
 * descriptions only, and the done and invoked flags decide whether a wave may start.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/actors/character_container.h"
#include "game/actors/i_collision_control.h"
#include "game/actors/player_control.h"
#include "game/actors/players_manager.h"
#include "game/pools/global_pool.h"
#include "game/pools/mega_pool.h"
#include "game/spawning/character_mega_spawn_director.h"
#include "game/spawning/player_spawn_director.h"
#include "game/spawning/spawn_all_at_once_director.h"
#include "game/spawning/spawn_over_time_director.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/di/container.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {

// Looks the registry up at the moment of use and throws with the director's name when there is
// none, so callers get a reference they need not check.
PlayersManager& Registry(const engine::Component& director) {
  PlayersManager* players = PlayersManager::Instance();
  if (!players)
    throw std::logic_error("Spawn director on '" + director.gameObject().name +
                           "' finds no PlayersManager among the loaded scenes");
  return *players;
}

// A description placed by the spawn service becomes a body through the character factory of its
// side, which registers it and gives it its overhead display; the body takes the description's
// place and the layer, the effect is shown there, and the description copy stays (inactive) as the
// body's description.
PlayerControl* FromDescription(BaseSpawnDirector& director, CharacterFactory* factory,
                               engine::GameObject& placed, CharacterContainer& description,
                               const SpawnTemplate& effect, const char* layer, const char* factoryName) {
  PlayerControl* body = NeedFactory(factory, director, factoryName).Create(&description);
  body->transform().SetPositionAndRotation(placed.transform().position(), placed.transform().rotation());
  placed.SetActive(false);
  if (ICollisionControl* collision = body->collisionControl()) collision->SetLayer(layer);
  // An empty effect template means no effect, which is how BringIn and the player director ask for
  // a silent arrival.
  if (effect)
    MegaPool::Instantiate(&GlobalPool::Instance()->gameObject(), effect, body->transform().position(),
                          glm::quat(1, 0, 0, 0));
  return body;
}

// Creates the character's template through the director's spawn service and registers it.
PlayerControl* CreateRegistered(BaseSpawnDirector& director, CharacterFactory* factory,
                                const Character& character, const SpawnTemplate& effect, const char* layer,
                                bool asEnemy) {
  // A missing template is a setup mistake and throws, while a full area below is an ordinary
  // outcome: it is logged and returns null, so callers must check the result.
  if (!character.prefab)
    throw std::logic_error("Spawn director on '" + director.gameObject().name +
                           "' has a character without a template");
  engine::GameObject* made = director.Compute(character.prefab);
  if (!made) {
    engine::Debug::LogError("Spawn director on '" + director.gameObject().name + "': no free place for " +
                            character.prefab->file());
    return nullptr;
  }
  auto* body = made->GetComponent<PlayerControl>();
  if (!body) {
    // The factory registers the body it makes, so this path returns before Init; falling through
    // would register the character a second time.
    if (auto* description = made->GetComponent<CharacterContainer>())
      return FromDescription(director, factory, *made, *description, effect, layer,
                             asEnemy ? "opponent factory (PlayerControl::NPCFactory)"
                                     : "player-side character factory (PlayerControl::Factory)");
    throw std::logic_error(made->name + " passing object doesn't have PlayerControl component");
  }
  PlayersManager& players = Registry(director);
  // The side is chosen once here and handed to Init as a function, so Init needs no knowledge of
  // enemies and players.
  auto registerFunction = [&players, asEnemy](IPlayerControl* c) {
    if (asEnemy)
      players.RegisterEnemy(c);
    else
      players.RegisterPlayer(c);
  };
  PlayerControlFactory::Init(body, character.hud, effect, layer, registerFunction);
  return body;
}

}  // namespace

void TriggeredSpawnDirector::Inject(engine::di::Container& container) {
  // Nothing is checked here: the pointer matters only when a template turns out to be a
  // description, and FromDescription passes it through NeedFactory at that point.
  _factory = container.TryResolve<PlayerControl::NPCFactory>();
}

void PlayerSpawnDirector::Inject(engine::di::Container& container) {
  _factory = container.TryResolve<PlayerControl::Factory>();
}

void Character::Read(engine::FieldReader& f) {
  // The strings are the keys given to the reader, so they must match the data's spelling,
  // including the capital in "Model".
  f.Field("spawnEffect", spawnEffect);
  f.Field("prefab", prefab);
  f.Field("hud", hud);
  f.Field("Model", Model);
}

void TriggeredSpawnDirector::Invoke() {
  // A finished wave leaves done set, which would end the next routine at its first line; clearing
  // it lets the same director run its wave again.
  done = false;
  invoked = true;
}

void TriggeredSpawnDirector::OnContact(engine::Collider& other) {
  if (!invoked) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  if (!body) return;
  // Enter and stay contacts both arrive here, so the flag is cleared before anything starts;
  // otherwise the next stay contact would start a second routine.
  invoked = false;
  if (spawnCharacters.empty()) return;
  auto* character = body->GetComponent<PlayerControl>();
  PlayersManager* players = PlayersManager::Instance();
  if (!character || !players || players->mainPlayer.empty()) return;
  // The cast turns the component into the interface pointer, so that both sides of the comparison
  // have the same base type.
  if (players->mainPlayer.front() != static_cast<IPlayerControl*>(character)) return;
  StartRoutine(SpawnRoutine());
}

PlayerControl* TriggeredSpawnDirector::BringIn(const Character& character, bool withSpawnEffect) {
  return CreateRegistered(*this, _factory, character,
                          withSpawnEffect ? character.spawnEffect : SpawnTemplate(), "Enemy", true);
}

// Characters come in one after another, kInterval apart, without waiting for deaths. The routine
// then stays alive until spawnedEnemies is empty. Characters that found no place are never added,
// so a wave in which none was placed completes right after the loop.
engine::Routine SpawnAllAtOnceDirector::SpawnRoutine() {
  if (done) co_return;
  for (size_t k = 0; k < spawnCharacters.size(); ++k) {
    if (PlayerControl* enemy = BringIn(*spawnCharacters[k], true)) {
      spawnedEnemies.emplace_back(enemy);
      // The subscription is stored beside its character's handle so that Forget can find and end
      // exactly this one.
      _deaths.emplace_back(
          engine::Handle<PlayerControl>(enemy),
          enemy->PlayerDiedEvent.Subscribe([this, enemy](IPlayerControl*) { Forget(enemy); }));
    }
    co_await engine::NextPhysicsStep{};
    co_await engine::WaitSeconds{kInterval};
  }
  // A character gone with its scene counts as gone.
  co_await engine::WaitUntil{[this] {
    std::erase_if(spawnedEnemies, [](const engine::Handle<PlayerControl>& h) { return !h; });
    return spawnedEnemies.empty();
  }};
  Complited();
  done = true;
}

// Runs from the character's own death event. The pointer is a parameter, a copy of what the
// handler captured, so it stays usable while the handler is being released.
void SpawnAllAtOnceDirector::Forget(PlayerControl* character) {
  std::erase_if(spawnedEnemies,
                [character](const engine::Handle<PlayerControl>& h) { return h.get() == character; });
  // Erasing the entry ends its subscription (safe from inside its own handler).
  std::erase_if(_deaths, [character](const auto& entry) { return entry.first.get() == character; });
}

engine::Routine SpawnOverTimeDirector::SpawnRoutine() {
  if (done) co_return;
  _next = false;
  for (size_t k = 0; k < spawnCharacters.size(); ++k) {
    // False leaves out the character's spawn effect, unlike the all-at-once director.
    PlayerControl* enemy = BringIn(*spawnCharacters[k], false);
    engine::Subscription died;  // ends with this step of the loop
    if (enemy) died = enemy->PlayerDiedEvent.Subscribe([this](IPlayerControl*) { _next = true; });
    co_await engine::WaitUntil{[this] { return _next; }};
    co_await engine::WaitSeconds{kDelayAfterDeath};
  }
  Complited();
  done = true;
}

void PlayerSpawnDirector::Invoke() {
  if (!playerCharacter)
    throw std::logic_error("PlayerSpawnDirector on '" + gameObject().name + "' has no playerCharacter");
  // The result is not needed: registration has already happened inside, and a missing place has
  // been logged.
  CreateRegistered(*this, _factory, *playerCharacter, SpawnTemplate(), "Character", false);
}

}  // namespace game
