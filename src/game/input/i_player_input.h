#pragma once
// IPlayerInput: how the input hub turns one frame of dragging into a steering direction.
#include <glm/vec2.hpp>

namespace game {

class IPlayerInput {
 public:
  virtual ~IPlayerInput() = default;
  // newPos and previousPos are screen pixels of this frame and of the previous one.
  virtual glm::vec2 GetDirection(glm::vec2 newPos, glm::vec2 previousPos) = 0;
};

}  // namespace game
