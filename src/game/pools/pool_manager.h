#pragma once
// PoolManager: a pool, as a component. Everything is forwarded to its HashPooling; see
// hash_pooling.h for what Spawn, PreSpawn and Despawn do. active_pool and deactive_pool show, each
// frame, the number of active and inactive copies of the first template the pool registered.
#include "game/pools/hash_pooling.h"
#include "platform/core/component.h"

namespace game {

class PoolManager : public engine::Component {
 public:
  PoolManager() : hashPooling(*this) {}

  int active_pool = 0;
  int deactive_pool = 0;
  HashPooling hashPooling;

  engine::GameObject* Spawn(const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 position,
                            glm::quat rotation, engine::Transform* parent = nullptr,
                            bool pullFromRoot = false) {
    return hashPooling.Spawn(templ, position, rotation, parent, pullFromRoot);
  }
  engine::GameObject* PreSpawn(const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 position,
                               glm::quat rotation, engine::Transform* parent = nullptr) {
    return hashPooling.PreSpawn(templ, position, rotation, parent);
  }
  engine::GameObject* Despawn(engine::GameObject& object) { return hashPooling.Despawn(object); }
  // A routine to start on an object: returns every active copy, one template per frame.
  engine::Routine DespawnPools() { return hashPooling.DespawnPools(); }

  void OnUpdate() override;
};

}  // namespace game
