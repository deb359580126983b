#include "game/soccer/net_goal_collider.h"

#include "platform/core/log.h"

namespace game {

void NetGoalCollider::OnTriggerEnter(engine::Collider&) {
  engine::Debug::Log("TriggerEnter");
}

}  // namespace game
