#pragma once
// HashPool: the copies of one template that are in one state (active or inactive) in a pool, in a
// hash set keyed by object identity (a copy destroyed with its scene simply drops out).
#include <memory>

#include "game/pools/pooled_object_set.h"
#include "platform/core/prefab.h"

namespace game {

class HashPool {
 public:
  explicit HashPool(std::shared_ptr<const engine::Prefab> templ) : prefab(std::move(templ)) {}

  int maxInstances = 0;   // a reserved capacity figure; nothing enforces it
  int instanceCount = 0;  // kept for inspection; not updated
  std::shared_ptr<const engine::Prefab> prefab;
  PooledObjectSet buffer;
  bool isLocked = false;
};

}  // namespace game
