/*
 * Keeps one list per side and ties each registered character's PlayerStartDyingEvent to the
 * handler that takes it off its list, so deaths need no outside call. The overloads taking an
 * object find its control through ControlOf, then go on to the pointer versions. The selection is
 * a separate pointer that the death handlers leave alone.
 */
#include "game/actors/players_manager.h"

#include <algorithm>
#include <stdexcept>

#include "game/actors/i_player_control.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"

namespace game {

engine::Handle<PlayersManager> PlayersManager::_instance;

PlayersManager* PlayersManager::Instance() {
  if (PlayersManager* cached = _instance.get()) return cached;
  _instance = engine::Handle<PlayersManager>(engine::GameObject::FindObjectOfType<PlayersManager>(true));
  return _instance.get();
}

IPlayerControl& PlayersManager::ControlOf(engine::GameObject& object) {
  auto* control = object.GetComponent<IPlayerControl>();
  if (!control)
    throw std::invalid_argument(
        engine::Format("{0} passing object doesn't have PlayerControl component", object.name));
  return *control;
}

void PlayersManager::RegisterPlayer(IPlayerControl* character) {
  _characterLinks.push_back(
      character->PlayerStartDyingEvent.Subscribe([this](IPlayerControl* c) { MainPlayerDied(c); }));
  mainPlayer.push_back(character);
  MainPlayerRegisteredEvent.Invoke(character);
  // Only an empty selection is filled: with A then B registered, A is selected and B just joins
  // the list.
  if (!selectedPlayer) {
    selectedPlayer = character;
    MainPlayerSelectionChanged.Invoke(character);
  }
}

void PlayersManager::RegisterPlayer(engine::GameObject& object) {
  RegisterPlayer(&ControlOf(object));
}

void PlayersManager::RegisterEnemy(IPlayerControl* character) {
  _characterLinks.push_back(
      character->PlayerStartDyingEvent.Subscribe([this](IPlayerControl* c) { RemoveEnemyPlayer(c); }));
  enemies.push_back(character);
  ++enemiesCount;
}

void PlayersManager::RegisterEnemy(engine::GameObject& object) {
  RegisterEnemy(&ControlOf(object));
}

bool PlayersManager::IsMainPlayer(const IPlayerControl* character) const {
  return std::find(mainPlayer.begin(), mainPlayer.end(), character) != mainPlayer.end();
}

void PlayersManager::ChangeSelection(IPlayerControl* character) {
  // Opponents, null and footballers already taken off the list by dying are dropped here.
  if (!IsMainPlayer(character)) return;
  if (!selectedPlayer) {
    selectedPlayer = character;
    return;
  }
  if (selectedPlayer == character) return;
  selectedPlayer = character;
  MainPlayerSelectionChanged.Invoke(character);
}

void PlayersManager::MainPlayerDied(IPlayerControl* character) {
  // Erased before the event, so listeners find mainPlayer already without the character.
  std::erase(mainPlayer, character);
  MainPlayerDiedEvent.Invoke(character);
}

void PlayersManager::RemoveEnemyPlayer(IPlayerControl* character) {
  if (enemies.empty()) {
    AllEnemiesDiedEvent.Invoke();
    return;
  }
  // Raised before the erase, unlike for main players: when one of three dies, listeners still read
  // enemiesCount 3 and find it in enemies.
  EnemyDiedEvent.Invoke(character);
  std::erase(enemies, character);
  --enemiesCount;
}

}  // namespace game
