#pragma once
// PickedData: the object a character touched that may be picked up (the pick-up itself, despite
// the field's name).
namespace engine {
class GameObject;
}

namespace game {

struct PickedData {
  explicit PickedData(engine::GameObject* object) : objectThatPicked(object) {}
  engine::GameObject* objectThatPicked;
};

}  // namespace game
