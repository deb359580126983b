#pragma once
// NetGoalCollider: marks the level's goal. Its position is the point the shot's aiming plane passes
// through, so a level has exactly one; entries into its trigger are written to the log.
#include "platform/core/component.h"

namespace game {

class NetGoalCollider : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
