#pragma once
// NetGoalCollider: marks the level's goal, so a level has exactly one; entries into its trigger are
// written to the log. The front face of its trigger box is the goal mouth: the plane the shot is
// aimed on, facing back down the pitch, and the opening the aim is kept inside.
#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace game {

struct GoalMouth {
  float z = 0.0f;        // the plane of the opening
  glm::vec2 min{0.0f};   // lowest x and y of the opening
  glm::vec2 max{0.0f};   // highest x and y
  bool bounded = false;  // false: no trigger box, only the plane through the object
  glm::vec2 Clamp(glm::vec2 p, float inset) const;  // p kept `inset` inside the opening
};

class NetGoalCollider : public engine::Component {
 public:
  GoalMouth Mouth() const;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
