#pragma once
// PickUpsSandboxSpawner: a developer driver for trying pick-ups out. On the first frame it copies
// its templates through the global pool at its points (in turn) and points each copy's
// PickableGravity at `target`, so that the pick-ups drift to whoever stands there.
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class PickUpsSandboxSpawner : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Prefab>> templates;
  std::vector<engine::GameObject*> points;
  engine::Transform* target = nullptr;

  void OnFirstFrame() override;
};

}  // namespace game
