#pragma once
// IMegaSpawnNode: a node of a spawn tree. Nodes plug into one another; each node's completion
// stream (Compute) completes once, and a parent completes at the first completion of any child, so
// completion rises from the leaves to the root.
#include <vector>

#include "platform/core/handle.h"
#include "platform/rx/observable.h"

namespace engine {
class GameObject;
}

namespace game {

class IMegaSpawnNode {
 public:
  virtual ~IMegaSpawnNode() = default;

  virtual std::vector<engine::Handle<IMegaSpawnNode>>& PluggedNodes() = 0;
  virtual IMegaSpawnNode* ConnectedTo() const = 0;
  virtual void SetConnectedTo(IMegaSpawnNode* node) = 0;
  virtual engine::GameObject& gameObject() const = 0;
  virtual void Invoke() = 0;
  virtual void PlugNode(IMegaSpawnNode& node) = 0;
  // Carries no values; completes when the node has finished.
  virtual engine::rx::Observable<engine::rx::Unit> Compute() = 0;
  virtual void Initialize() = 0;
  virtual void OnComplete() = 0;
};

}  // namespace game
