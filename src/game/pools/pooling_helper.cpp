/*
 * Finds the pool, then hands each entry to PreSpawn, which counts existing copies and adds the
 * shortfall through MegaPool. The lookup must come first, as PreSpawn uses poolManager unchecked.
 */
#include "game/pools/pooling_helper.h"

#include <stdexcept>

#include "game/pools/mega_pool.h"
#include "game/pools/pool_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void PoolingHelper::OnFirstFrame() {
  poolManager = GetComponentInParent<PoolManager>();
  if (!poolManager)
    throw std::logic_error("PoolingHelper on '" + gameObject().name +
                           "' finds no PoolManager on its object or its parents");
  poolManagerObject = &poolManager->gameObject();
  // Entries are handled in order, so one without a template throws after those before it were
  // filled.
  for (const PoolObject& entry : poolObjects) {
    if (!entry.prefab)
      throw std::logic_error("PoolingHelper on '" + gameObject().name + "': the entry '" + entry.name +
                             "' has no template");
    PreSpawn(entry.prefab, entry.PrespawnNumber);
  }
}

void PoolingHelper::PreSpawn(const std::shared_ptr<const engine::Prefab>& templ, int wanted) {
  const HashPooling& pooling = poolManager->hashPooling;
  // With 3 active, 2 inactive and 10 wanted, the last loop runs from 5 to 9 and adds five. Two
  // entries for one template are not summed: 5 and 8 give 8.
  const int existing = pooling.ActiveCount(*templ) + pooling.InactiveCount(*templ);
  if (existing >= wanted) return;
  engine::Transform* container = nullptr;
  for (int i = 0; i < transform().childCount() && !container; ++i)
    if (transform().GetChild(i)->gameObject().name == templ->rootName()) container = transform().GetChild(i);
  if (!container) container = &engine::GameObject::Create(templ->rootName(), &transform())->transform();
  for (int i = existing; i < wanted; ++i)
    MegaPool::PreSpawn(poolManagerObject, templ, glm::vec3(1.0f), glm::quat(1, 0, 0, 0), container);
}

}  // namespace game
