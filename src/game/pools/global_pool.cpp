/*
 * Finds or creates the shared pool object on demand and remembers it through a handle, so repeat
 * calls skip the scene search.
 */
#include "game/pools/global_pool.h"

#include "platform/core/game_object.h"

namespace game {

engine::Handle<GlobalPool> GlobalPool::_instance;

GlobalPool* GlobalPool::Instance() {
  if (GlobalPool* remembered = _instance.get()) return remembered;
  GlobalPool* found = engine::GameObject::FindObjectOfType<GlobalPool>(true);
  if (!found) found = engine::GameObject::Create("GlobalPool")->AddComponent<GlobalPool>();
  _instance = engine::Handle<GlobalPool>(found);
  return found;
}

}  // namespace game
