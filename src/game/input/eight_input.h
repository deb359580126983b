#pragma once
// EightInput: the input hub's steering strategy. Each drag turns a smoothed direction towards the
// drag's own direction, by the drag's length over `sensitive` pixels (fully at `sensitive` or more),
// and returns the smoothed direction, at most of length 1. The direction persists between touches.
#include <glm/vec2.hpp>

#include "game/input/i_player_input.h"
#include "platform/core/component.h"

namespace game {

class EightInput : public engine::Component, public IPlayerInput {
 public:
  glm::vec2 virtualJoystickVector{0.0f};
  float sensitive = 1000.0f;  // drag pixels per frame that turn the direction fully

  glm::vec2 GetDirection(glm::vec2 newPos, glm::vec2 previousPos) override;

  // One smoothing step shared with JoystickInput; returns the unit drag direction (zero for none).
  static glm::vec2 Smooth(glm::vec2& smoothed, float sensitive, glm::vec2 newPos, glm::vec2 previousPos);
};

// JoystickInput: the same smoothing, but returns this frame's raw drag direction.
class JoystickInput : public engine::Component, public IPlayerInput {
 public:
  glm::vec2 virtualJoystickVector{0.0f};
  float sensitive = 1000.0f;

  glm::vec2 GetDirection(glm::vec2 newPos, glm::vec2 previousPos) override;
};

}  // namespace game
