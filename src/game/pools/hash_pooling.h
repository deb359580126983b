#pragma once
// HashPooling: the bookkeeping of one pool, the active and the inactive copies of each template.
//
// Both dictionaries always hold the same templates (compared by identity: one template per file)
// and list them in the order they were first registered. A copy is in exactly one of the two sets:
// Spawn moves it to the active set (making a new copy, named "... (Instantiated)", when no inactive
// one is left), Despawn back to the inactive set under the parent it was made under. PreSpawn makes
// inactive copies ahead of time ("... (PoolPrespawned)"). Copies are never destroyed by the pool.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/pools/hash_pool.h"
#include "platform/core/routine.h"

namespace engine {
class Transform;
}

namespace game {

class PoolManager;

// Template → HashPool, in registration order.
class PoolDictionary {
 public:
  HashPool* Find(const engine::Prefab* templ) const;
  HashPool& Add(std::shared_ptr<const engine::Prefab> templ);
  int count() const { return int(_pools.size()); }
  HashPool& at(int index) const { return *_pools[size_t(index)]; }

 private:
  std::vector<std::unique_ptr<HashPool>> _pools;
  std::unordered_map<const engine::Prefab*, HashPool*> _index;
};

class HashPooling {
 public:
  explicit HashPooling(PoolManager& owner) : poolManager(&owner) {}

  std::optional<PoolDictionary> DeactivePools;  // created on first use, with ActivePools
  std::optional<PoolDictionary> ActivePools;
  PoolManager* poolManager;

  void Init(const std::shared_ptr<const engine::Prefab>& templ);
  engine::GameObject* Spawn(const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 position,
                            glm::quat rotation, engine::Transform* parent = nullptr,
                            bool pullFromRoot = false);
  engine::GameObject* PreSpawn(const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 position,
                               glm::quat rotation, engine::Transform* parent = nullptr);
  // Throws std::logic_error when the object carries no PoolMember.
  engine::GameObject* Despawn(engine::GameObject& object);
  // Adds the object to its template's set in pools and deactivates it (nothing else moves).
  void transferTo(engine::GameObject& object, PoolDictionary& pools);
  // Returns every active copy to the inactive set, one template per frame; copies stay where they are.
  // Templates first spawned while it runs are included when their turn comes.
  engine::Routine DespawnPools();

  // Live copies of a template in each state (0 for an unknown template).
  int ActiveCount(const engine::Prefab& templ) const;
  int InactiveCount(const engine::Prefab& templ) const;

 private:
  engine::GameObject* MakeCopy(const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 position,
                               glm::quat rotation, engine::Transform* parent, const char* suffix);
};

}  // namespace game
