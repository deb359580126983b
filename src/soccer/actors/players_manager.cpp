/*
 * Looks the manager up by type and caches it in a handle, searching again only when that handle no
 * longer resolves.
 */
#include "soccer/actors/players_manager.h"

#include "platform/core/game_object.h"

namespace game {

engine::Handle<PlayersManager> PlayersManager::_instance;

PlayersManager* PlayersManager::Instance() {
  if (PlayersManager* cached = _instance.get()) return cached;
  _instance = engine::Handle<PlayersManager>(engine::GameObject::FindObjectOfType<PlayersManager>(true));
  return _instance.get();
}

}  // namespace game
