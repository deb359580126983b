#pragma once
// PoolMember: added by a pool to every copy it makes. Remembers the pool, the template and the
// parent the copy was made under (where it returns when despawned).
#include <memory>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"

namespace game {

class PoolManager;

class PoolMember : public engine::Component {
 public:
  engine::Handle<PoolManager> parentPool;
  std::shared_ptr<const engine::Prefab> prefab;
  engine::Handle<engine::GameObject> root;  // empty: the scene's root level
};

}  // namespace game
