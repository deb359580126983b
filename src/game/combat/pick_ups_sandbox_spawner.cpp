/*
 * Places one pooled pick-up at each usable point on the first frame and gives its PickableGravity
 * the common target.
 */
#include "game/combat/pick_ups_sandbox_spawner.h"

#include "game/combat/pickables.h"
#include "game/pools/global_pool.h"
#include "game/pools/mega_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void PickUpsSandboxSpawner::OnFirstFrame() {
  if (templates.empty()) return;
  engine::GameObject* pool = &GlobalPool::Instance()->gameObject();
  for (size_t i = 0; i < points.size(); ++i) {
    // Two templates over five points are used as 0, 1, 0, 1, 0; an empty point or template is
    // skipped without shifting the turn.
    if (!points[i] || !templates[i % templates.size()]) continue;
    engine::GameObject* copy = MegaPool::Instantiate(
        pool, templates[i % templates.size()], points[i]->transform().position(), glm::quat(1, 0, 0, 0));
    if (auto* gravity = copy->GetComponentInChildren<PickableGravity>()) gravity->target = target;
  }
}

}  // namespace game
