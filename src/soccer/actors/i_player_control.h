#pragma once
// IPlayerControl: how the rest of the game talks to a character body. This is the start of the
// interface: the characters add the rigid body, animation, anchors, attributes and events.
namespace engine {
class Transform;
}

namespace game {

class IPlayerControl {
 public:
  virtual ~IPlayerControl() = default;
  // The character's root object.
  virtual engine::Transform& transform() const = 0;
};

}  // namespace game
