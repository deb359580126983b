/*
 * Links spawn-tree nodes through the transform hierarchy and completion streams, so a child's end
 * becomes its parent's.
 */
#include "game/spawning/base_mega_spawn_node.h"

#include <stdexcept>

#include "platform/core/game_object.h"

namespace game {

void BaseMegaSpawnNode::PlugNode(IMegaSpawnNode& node) {
  node.gameObject().transform().SetParent(&transform());
  _subscriptions.push_back(node.Compute().SubscribeCompleted([this] { OnComplete(); }));
  _pluggedNodes.emplace_back(&node);
}

void BaseMegaSpawnNode::Initialize() {
  throw std::logic_error("BaseMegaSpawnNode.Initialize is not implemented");
}

void BaseMegaSpawnNode::OnDestroy() {
  // The callbacks capture this, so they must not outlive the node.
  _subscriptions.clear();
}

}  // namespace game
