/*
 * Decides for each call between a pool and the engine's own copy and destroy. Instantiate and
 * PreSpawn look for a PoolManager on the given object, while Despawn follows the PoolMember on the
 * copy itself, so a caller need not remember where a copy came from. No state is kept here.
 */
#include "game/pools/mega_pool.h"

#include <stdexcept>

#include "game/pools/pool_manager.h"
#include "game/pools/pool_member.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"

namespace game {

bool MegaPool::PoolExist(const engine::GameObject* poolObject) {
  return poolObject && poolObject->GetComponent<PoolManager>();
}

// member is overwritten in either case: it is null when the result is false.
bool MegaPool::IsPoolMember(const engine::GameObject& object, PoolMember*& member) {
  member = object.GetComponent<PoolMember>();
  return member != nullptr;
}

engine::GameObject* MegaPool::Instantiate(engine::GameObject* poolObject,
                                          const std::shared_ptr<const engine::Prefab>& templ,
                                          glm::vec3 position, glm::quat rotation, engine::Transform* parent,
                                          bool pullFromRoot) {
  if (PoolExist(poolObject))
    return poolObject->GetComponent<PoolManager>()->Spawn(templ, position, rotation, parent, pullFromRoot);
  // Spawn makes the same check, so a null template throws std::invalid_argument on both paths.
  // pullFromRoot has no effect on a plain copy.
  if (!templ) throw std::invalid_argument("MegaPool.Instantiate without a template");
  return engine::GameObject::Instantiate(*templ, position, rotation, parent);
}

engine::GameObject* MegaPool::PreSpawn(engine::GameObject* poolObject,
                                       const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 position,
                                       glm::quat rotation, engine::Transform* parent) {
  if (!PoolExist(poolObject))
    throw std::invalid_argument("MegaPool.PreSpawn needs a pool object carrying a PoolManager" +
                                (poolObject ? " ('" + poolObject->name + "' has none)" : std::string()));
  return poolObject->GetComponent<PoolManager>()->PreSpawn(templ, position, rotation, parent);
}

void MegaPool::Despawn(engine::GameObject* object) {
  if (!object) throw std::invalid_argument("Trying to delete object that do not exist");
  PoolMember* member = nullptr;
  // A copy whose pool has been destroyed has an empty parentPool and is destroyed like a plain
  // one.
  if (IsPoolMember(*object, member) && member->parentPool) {
    member->parentPool->Despawn(*object);
    return;
  }
  engine::GameObject::Destroy(object);
}

}  // namespace game
