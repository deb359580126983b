#pragma once
// IOverheadDisplays: where a new character's overhead display (health bar, selection marker) comes
// from: the template to copy and the canvas the copies go under. The level attempt's composition
// provides it; a scope without one gives characters no display.
#include <memory>

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class IOverheadDisplays {
 public:
  virtual ~IOverheadDisplays() = default;
  virtual std::shared_ptr<const engine::Prefab> OverheadDisplayTemplate() const = 0;
  virtual engine::GameObject* OverheadDisplayCanvas() const = 0;
};

}  // namespace game
